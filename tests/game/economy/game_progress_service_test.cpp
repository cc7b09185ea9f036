/*
 * Exercises GameProgressService, which keeps level, stages, rage, boss state and unit health
 * fractions in one JSON record. The constructor loads the record, so the store must be seeded
 * first, and setters write it back. Quit and Launch on the world stand for the end of one process
 * and the start of the next. Other tests cover limits, values JSON cannot hold and damaged
 * records, which are kept under the key plus ".unreadable" while progress starts afresh.
 */
#include "game/economy/game_progress_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "economy_fixture.h"
#include "engine/log/log.h"

namespace {

using game::economy::GameProgressService;
using test_economy::EconomyWorld;

// The record repeats this exact text in its "Key" member, so the spelling is part of the stored
// form and has to stay as it is.
constexpr const char* kKey = "Gamepaly Progress";

TEST(GameProgress, AFreshRecordIsWrittenInTheStoredForm) {
    EconomyWorld w;
    GameProgressService progress(w.events);
    // Construction alone writes nothing. Setting rage to the value it already has still saves,
    // which puts the untouched record in the store.
    progress.SetRage(0);
    EXPECT_EQ(w.prefs.GetString(kKey),
              R"({"Level":0,"Stage":1,"CurrentStage":0,"Rage":0.0,"IsBossStage":false,"IsBossCount":0,)"
              R"("LastEnemyTeamId":"","EnemyUnitsHealthPointsModifiers":[],"PlayerUnitsHealthPointsModifiers":[],)"
              R"("Key":"Gamepaly Progress"})");
}

TEST(GameProgress, ARelaunchRestoresEverythingButTheCurrentStage) {
    EconomyWorld w;
    {
        GameProgressService progress(w.events);
        progress.SetLevel(4);
        progress.IncreaseStage(1);
        progress.IncreaseStage(1);
        progress.SetRage(12.75f);
        progress.SetIsBossStage(true);
        progress.IncreaseBossCount(2);
        progress.SetLastEnemyTeamId("R07");
        progress.SetEnemyUnitHealthPointsModifier(1, 0.1f);
        progress.SetPlayerUnitHealthPointsModifier(0, 0.75f);
        // Two increases take the stage within the level from the first to the third. After the
        // relaunch it is back at 1, while Stage keeps its 3.
        EXPECT_EQ(progress.GetActualStageByLevel(), 3);
        w.Quit();
    }
    w.Launch();
    GameProgressService again(w.events);
    EXPECT_EQ(again.Level(), 4);
    EXPECT_EQ(again.GetActualLevel(), 5);
    EXPECT_EQ(again.Stage(), 3);
    EXPECT_EQ(again.GetActualStageByLevel(), 1);
    EXPECT_EQ(again.Rage(), 12.75f);
    EXPECT_TRUE(again.IsBossStage());
    EXPECT_EQ(again.BossCount(), 2);
    EXPECT_EQ(again.LastEnemyTeamId(), "R07");
    // Only slot 1 was set; slot 0 was filled with 1.0 to make room for it.
    EXPECT_EQ(again.EnemyUnitsHealthPointsModifiers(), (std::vector<float>{1.0f, 0.1f}));
    EXPECT_EQ(again.PlayerUnitsHealthPointsModifiers(), (std::vector<float>{0.75f}));
}

// Printed as a double, 0.1f would read 0.10000000149011612.
TEST(GameProgress, FloatsAreWrittenInTheirShortestForm) {
    EconomyWorld w;
    GameProgressService progress(w.events);
    progress.SetEnemyUnitHealthPointsModifier(0, 0.1f);
    EXPECT_NE(w.prefs.GetString(kKey).find(R"("EnemyUnitsHealthPointsModifiers":[0.1])"), std::string::npos);
}

TEST(GameProgress, SlotModifiersFillTheGapWithFullHealth) {
    EconomyWorld w;
    GameProgressService progress(w.events);
    progress.SetEnemyUnitHealthPointsModifier(2, 0.5f);
    EXPECT_EQ(progress.EnemyUnitsHealthPointsModifiers(), (std::vector<float>{1.0f, 1.0f, 0.5f}));
    progress.SetEnemyUnitHealthPointsModifier(0, 0.25f);
    EXPECT_EQ(progress.EnemyUnitsHealthPointsModifiers(), (std::vector<float>{0.25f, 1.0f, 0.5f}));
    // Setting all changes the slots that exist and leaves their number alone.
    progress.SetAllEnemyUnitHealthPointsModifier(1.0f);
    EXPECT_EQ(progress.EnemyUnitsHealthPointsModifiers(), (std::vector<float>{1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(progress.PlayerUnitsHealthPointsModifiers().empty());
    progress.SetAllPlayerUnitHealthPointsModifier(0.0f);  // no slots, none made
    EXPECT_TRUE(progress.PlayerUnitsHealthPointsModifiers().empty());
}

// A negative index returns before anything is stored, so the key never appears and the single
// error is the only trace.
TEST(GameProgress, ANegativeSlotIsIgnoredAndLogged) {
    EconomyWorld w;
    GameProgressService progress(w.events);
    engine::log::Capture log;
    progress.SetPlayerUnitHealthPointsModifier(-1, 0.5f);
    EXPECT_TRUE(progress.PlayerUnitsHealthPointsModifiers().empty());
    EXPECT_FALSE(w.prefs.HasKey(kKey));
    EXPECT_EQ(log.Count(engine::log::Level::Error), 1u);
}

TEST(GameProgress, TheSameLastEnemyTeamDoesNotSave) {
    EconomyWorld w;
    GameProgressService progress(w.events);
    progress.SetLastEnemyTeamId("R01");
    // Deleting the key makes a save visible: if the key comes back, the setter wrote the record.
    w.prefs.DeleteKey(kKey);
    progress.SetLastEnemyTeamId("R01");
    EXPECT_FALSE(w.prefs.HasKey(kKey));
    progress.SetLastEnemyTeamId("R02");
    EXPECT_TRUE(w.prefs.HasKey(kKey));
}

TEST(GameProgress, IncreasingTheLevelStartsItsStagesAgain) {
    EconomyWorld w;
    GameProgressService progress(w.events);
    for (int i = 0; i < 3; ++i) progress.IncreaseStage(1);
    // Three stage increases took Stage from 1 to 4. A new level restarts only the count within the
    // level; Stage carries on.
    progress.IncreaseLevel(1);
    EXPECT_EQ(progress.GetActualStageByLevel(), 1);
    EXPECT_EQ(progress.Stage(), 4);
    EXPECT_EQ(progress.GetCurrentLevel(), 1);
    progress.IncreaseRage(2.5f);
    progress.IncreaseRage(2.5f);
    EXPECT_EQ(progress.Rage(), 5.0f);
}

// Each counter starts at the largest 32-bit value, where adding 1 would be signed overflow,
// undefined in C++. They must stay put instead.
TEST(GameProgress, StoredCountersAtTheirLimitStopThere) {
    EconomyWorld w;
    w.prefs.SetString(kKey, R"({"Level":2147483647,"Stage":2147483647,"IsBossCount":2147483647})");
    GameProgressService progress(w.events);
    progress.IncreaseLevel(1);
    progress.IncreaseStage(1);
    progress.IncreaseBossCount(1);
    EXPECT_EQ(progress.GetCurrentLevel(), 2147483647);
    EXPECT_EQ(progress.Stage(), 2147483647);
    EXPECT_EQ(progress.BossCount(), 2147483647);
}

// JSON has no infinity or NaN, and the JSON library writes them as null. They are replaced before
// the save: the health fraction comes back as 1.0 and rage as 0.
TEST(GameProgress, NotANumberStaysReadable) {
    EconomyWorld w;
    engine::log::Capture log;
    {
        GameProgressService progress(w.events);
        progress.SetEnemyUnitHealthPointsModifier(1, std::numeric_limits<float>::infinity());
        progress.SetRage(std::nanf(""));
        EXPECT_EQ(w.prefs.GetString(kKey).find("null"), std::string::npos);
        w.Quit();
    }
    EXPECT_GE(log.Count(engine::log::Level::Warning), 2u);
    w.Launch();
    GameProgressService again(w.events);
    EXPECT_FALSE(w.prefs.HasKey(std::string(kKey) + ".unreadable"));
    EXPECT_EQ(again.Rage(), 0.0f);
    EXPECT_EQ(again.EnemyUnitsHealthPointsModifiers(), (std::vector<float>{1.0f, 1.0f}));
}

// Fractions of health from an edited or damaged store: read within 0..1, NaN (or an older null)
// as full health, and the store itself left as it was.
TEST(GameProgress, StoredHealthFractionsAreReadWithinZeroToOne) {
    EconomyWorld w;
    const std::string stored =
        R"({"Level":1,"EnemyUnitsHealthPointsModifiers":[1.5,-0.25,null,0.5],"PlayerUnitsHealthPointsModifiers":[2,-3]})";
    w.prefs.SetString(kKey, stored);
    engine::log::Capture log;
    GameProgressService progress(w.events);
    // In order: 1.5 is cut to 1, -0.25 is raised to 0, null becomes 1 and 0.5 passes unchanged.
    EXPECT_EQ(progress.EnemyUnitsHealthPointsModifiers(), (std::vector<float>{1.0f, 0.0f, 1.0f, 0.5f}));
    EXPECT_EQ(progress.PlayerUnitsHealthPointsModifiers(), (std::vector<float>{1.0f, 0.0f}));
    EXPECT_EQ(progress.Level(), 1);
    EXPECT_GE(log.Count(engine::log::Level::Warning), 4u);
    // Loading corrects the values in memory only; the stored text is not rewritten by it.
    EXPECT_EQ(w.prefs.GetString(kKey), stored);
    EXPECT_FALSE(w.prefs.HasKey(std::string(kKey) + ".unreadable"));
}

struct StoredCase {
    const char* name;
    const char* stored;
    // Says whether the text is set aside as unreadable. The test expects an error in the log in
    // exactly the same cases.
    bool backedUp;
    std::int32_t level;
    float rage;
};

class StoredProgress : public ::testing::TestWithParam<StoredCase> {};

// Loading happens in the constructor, so both the stored text and the log capture must be in place
// before it.
TEST_P(StoredProgress, Load) {
    const auto& c = GetParam();
    EconomyWorld w;
    w.prefs.SetString(kKey, c.stored);
    engine::log::Capture log;
    GameProgressService progress(w.events);
    EXPECT_EQ(progress.Level(), c.level);
    EXPECT_EQ(progress.Rage(), c.rage);
    EXPECT_EQ(w.prefs.HasKey(std::string(kKey) + ".unreadable"), c.backedUp);
    EXPECT_EQ(log.Count(engine::log::Level::Error) > 0, c.backedUp);
}

// A member of the wrong kind discards the whole record: in WrongKind the valid Rage of 4 is lost
// too and reads as 0. A missing member or a null Rage is milder: that member keeps its initial
// value and Level is still read.
INSTANTIATE_TEST_SUITE_P(
    GameProgress, StoredProgress,
    ::testing::Values(StoredCase{"MissingMembersKeepInitialValues", R"({"Level":3})", false, 3, 0.0f},
                      StoredCase{"KeyIsIgnored", R"({"Level":2,"Rage":1.5,"Key":"Something else"})", false, 2, 1.5f},
                      StoredCase{"AnOlderNullRage", R"({"Level":2,"Rage":null})", false, 2, 0.0f},
                      StoredCase{"Null", "null", false, 0, 0.0f},
                      StoredCase{"NotJson", "{\"Level\":", true, 0, 0.0f},
                      StoredCase{"WrongKind", R"({"Level":"three","Rage":4})", true, 0, 0.0f},
                      StoredCase{"ModifiersNotAList", R"({"Level":1,"EnemyUnitsHealthPointsModifiers":5})", true, 0, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
