/*
 * Follows balance tables from CSV text into the configurations and checks what each kind of bad
 * input leads to. Most tests start from the small fixture folder, swap the text of single tables
 * with Replace, and feed the result through ServiceOf. Broken tables are tried twice over: through
 * the whole economy start-up, where the first error must stop everything before the player's save
 * is touched, and through ConstructBalanceConfigs directly, where collecting diagnostics shows all
 * the issues at once. The last test covers the other source of the same configurations, JSON
 * records.
 */
#include "game/balance/balance_tables.h"

#include <gtest/gtest.h>

#include <optional>

#include "balance_fixture.h"
#include "engine/data/document.h"
#include "engine/log/log.h"
#include "engine/storage/preferences.h"
#include "game/persistence/data_containers_service.h"
#include "game/persistence/preferences_storage_provider.h"
#include "../persistence/fake_app_events.h"
#include "../economy/economy_composition.h"

namespace {

using namespace game::balance;
using test_balance::kTablesFixtures;
using test_balance::ReadTables;
using test_balance::ServiceOf;

// Works on its own copy of the list, so the caller's files stay as they were unless moved in. The
// text is moved into the matching table, so table names must be unique; a name that matches
// nothing changes nothing.
std::vector<TextAsset> Replace(std::vector<TextAsset> files, const std::string& table, std::string text) {
    for (auto& f : files)
        if (f.name == table) f.text = std::move(text);
    return files;
}

TEST(BalanceTables, AnEmptyCharactersTableKeepsTheDesignerList) {
    // A header with no rows counts as an empty table, and an empty table must not wipe out the
    // preset list.
    auto data = ServiceOf(Replace(ReadTables(kTablesFixtures / "small"), "Characters",
                                  "ID,Dmg_Base,Dmg_pLvl,Dmg_pTier,HP_Base,HP_pLvl,HP_pTier\n"));
    CharactersConfig characters({CharactersConfig::CharacterParameters{.Id = "Preset", .DamageBase = 3}});
    characters.Construct(*data);
    ASSERT_EQ(characters.CharactersParameters().size(), 1u);
    EXPECT_EQ(characters.GetCharacterParameters("Preset").DamageBase, 3.0f);
}

TEST(BalanceTables, TablesReplaceTheDesignerLists) {
    auto data = ServiceOf(ReadTables(kTablesFixtures / "small"));
    CharactersConfig characters({CharactersConfig::CharacterParameters{.Id = "Preset"}});
    // Level 1 starts with a designer price of 999, so reading 10 afterwards proves that the value
    // came from the table.
    ProgressConfig progress({{1, 999}}, {});
    characters.Construct(*data);
    progress.Construct(*data);
    EXPECT_EQ(characters.CharactersParameters().size(), 2u);
    EXPECT_EQ(progress.GetProgressLevelPrice(1), 10);
}

// One start-up failure: text replaces the whole of the named table while the other six keep their
// small fixture contents, so the error can only come from this table. The name becomes the suffix
// of the generated test.
struct BrokenCell {
    const char* name;
    const char* table;
    const char* text;
    std::vector<const char*> fragments;  // all must appear in the one error
};

class BrokenTables : public ::testing::TestWithParam<BrokenCell> {};

// Start-up stops with one error that names the table, the row and its line, the column and the
// text, before anything reaches the player's store: the economy is composed as the game does it
// (its containers would write their defaults), and the loop still runs a frame after the failure.
TEST_P(BrokenTables, StopStartUpWithOneNamedErrorAndNoStorageWrites) {
    const auto& c = GetParam();
    test_economy::EconomyPlatform platform;
    // Exactly one key and one Save go in before start-up. The checks at the end compare against
    // these, so any later write or save shows up.
    platform.prefs.SetString("Currencies", R"({"Soft":999})");  // a returning player's save
    platform.prefs.Save();

    engine::log::Capture log;
    auto files = Replace(ReadTables(kTablesFixtures / "small"), c.table, c.text);
    std::string message;
    {
        engine::di::Container project;
        // The lambda replaces where the data service gets its tables. It holds files by reference,
        // so files is declared outside the block and outlives the container. ServiceOf takes its
        // list by value, which leaves files intact.
        test_economy::InstallEconomy(project, platform, [&files](engine::di::Container& container) {
            container.Bind<BaseDataService>()
                .FromMethod([&files](engine::di::Container&) { return ServiceOf(files); })
                .AsSingle();
        });
        // Only TableError is caught, so a failure of another type escapes and fails the test. If
        // Start does not throw, message stays empty and the assertion after the block reports it.
        try {
            project.Start();
        } catch (const TableError& e) {
            message = e.what();
        }
        // The frame and Dispose both run before the storage checks, so a write that was merely
        // delayed until the next frame or until shutdown is caught as well.
        platform.loop.StepFrame();
        project.Dispose();
    }
    ASSERT_FALSE(message.empty()) << "no error";
    for (const char* f : c.fragments) EXPECT_NE(message.find(f), std::string::npos) << f << " not in: " << message;
    // The failure must be logged once, not again by each layer it passes through.
    EXPECT_EQ(log.Count(engine::log::Level::Error), 1u);

    EXPECT_EQ(platform.prefs.Size(), 1u);
    EXPECT_EQ(platform.prefs.GetString("Currencies"), R"({"Soft":999})");
    EXPECT_EQ(platform.prefs.SaveCount(), 1) << "only the set-up's own save";
}

INSTANTIATE_TEST_SUITE_P(
    BalanceTables, BrokenTables,
    ::testing::Values(
        BrokenCell{"MissingCell", "Characters",
                   "ID,Dmg_Base,Dmg_pLvl,Dmg_pTier,HP_Base,HP_pLvl,HP_pTier\nHero,10,2,5,100,,40\n",
                   {"\"Characters\"", "row \"Hero\" (line 2)", "column \"HP_pLvl\"", "missing"}},
        BrokenCell{"NonNumericCell", "Enemies", "ID,Dmg,HP\nGrunt,1.5,2\nBrute,2.5,lots\n",
                   {"\"Enemies\"", "row \"Brute\" (line 3)", "column \"HP\"", "text \"lots\""}},
        BrokenCell{"MissingColumn", "Cost_TierUp", "Tier_Level,Cards\n1,2\n",
                   {"\"Cost_TierUp\"", "row \"1\" (line 2)", "column \"Tier_Cards\"", "column is missing"}},
        BrokenCell{"DecimalInAnIntegerColumn", "Cost_LelUp", "Card_Level,Level_Cost\n1,10\n2,20.5\n",
                   {"\"Cost_LelUp\"", "row \"2\" (line 3)", "column \"Level_Cost\"", "text \"20.5\""}},
        BrokenCell{"NonNumericKey", "Cost_LelUp", "Card_Level,Level_Cost\none,10\n",
                   {"\"Cost_LelUp\"", "row \"one\" (line 2)", "column \"Card_Level\"", "text \"one\""}},
        BrokenCell{"MissingGlobalValue", "Difficulty",
                   "Level,Enemy_Dmg,Enemy_HP,Enemy_Team_ID,Enemy_Team_Boss_ID,Boss_Rage,Slot_Coins,Slot_Energy,"
                   "Dmg_to_Coin,Dmg_to_Coin_Boss,Full_Energy,Refill_Energy,Refill_ETime\n"
                   "0,20,50,T1,Boss1,300,5,1,0.1,0.25,50,5,10\n",
                   {"\"Difficulty\"", "column \"NoEnergyRestore\"", "missing"}},
        BrokenCell{"CellBeyondTheHeader", "Enemies", "ID,Dmg,HP\nGrunt,1.5,2,9\n",
                   {"Error in CSV table. Table name: Enemies", "row \"Grunt\" (line 2)", "text \"9\""}}),
    [](const auto& info) { return std::string(info.param.name); });

// What the game can still play through is a warning (a repeated row, a team in both team tables,
// a level without a boss team); an id that exists nowhere and a level with no regular team to
// choose are errors. The first row of a repeated key wins.
TEST(BalanceTables, PlayableOddRowsAreWarningsAndMissingIdsAreErrors) {
    auto files = ReadTables(kTablesFixtures / "small");
    files = Replace(std::move(files), "Characters",
                    "ID,Dmg_Base,Dmg_pLvl,Dmg_pTier,HP_Base,HP_pLvl,HP_pTier\nHero,10,2,5,100,10,40\nHero,1,1,1,1,1,1\n");
    // Ghost is not an enemy in the small tables, which makes an error; T2 is also a regular team,
    // which makes only a warning.
    files = Replace(std::move(files), "Enemy_Teams_Bosses", "Team_ID,Formation_ID,Enemy_ID\nBoss1,,Ghost\nT2,,Brute\n");
    // The team column appears twice, so level 0 lists both T1 and T9, and T9 exists nowhere. Level
    // 1 leaves both team cells and the boss cell blank: no regular team is an error, no boss a
    // warning. Its row also ends before the four energy columns, and the exact counts below show
    // that this raises no issue.
    files = Replace(std::move(files), "Difficulty",
                    "Level,Enemy_Dmg,Enemy_HP,Enemy_Team_ID,Enemy_Team_ID,Enemy_Team_Boss_ID,Boss_Rage,Slot_Coins,"
                    "Slot_Energy,Dmg_to_Coin,Dmg_to_Coin_Boss,Full_Energy,Refill_Energy,Refill_ETime,NoEnergyRestore\n"
                    "0,20,50,T1,T9,Boss1,300,5,1,0.1,0.25,50,5,10,50\n"
                    "1,22,55,,,,330,6,1,0.09,0.2\n");
    auto data = ServiceOf(std::move(files));
    CharactersConfig characters;
    EnemiesConfig enemies;
    DifficultyConfig difficulty;
    ProgressConfig progress;
    // Collect mode records an issue and carries on, so all six can be checked after one pass.
    TableDiagnostics diagnostics(TableDiagnostics::Mode::Collect);
    ConstructBalanceConfigs(*data, characters, enemies, difficulty, progress, diagnostics);

    // True when a single issue of this severity contains all the fragments. Fragments spread over
    // two issues do not count, so a row number cannot be matched with another row's message.
    auto has = [&](TableIssue::Severity severity, std::vector<std::string> fragments) {
        for (const auto& issue : diagnostics.Issues()) {
            if (issue.severity != severity) continue;
            const std::string text = issue.Describe();
            bool all = true;
            for (const auto& f : fragments) all = all && text.find(f) != std::string::npos;
            if (all) return true;
        }
        return false;
    };
    using Severity = TableIssue::Severity;
    EXPECT_TRUE(has(Severity::Warning, {"\"Characters\"", "row \"Hero\" (line 3)", "column \"ID\"", "repeated"}));
    EXPECT_TRUE(has(Severity::Warning, {"\"Enemy_Teams_Bosses\"", "row \"T2\" (line 3)", "also in Enemy_Teams_Regular"}));
    EXPECT_TRUE(has(Severity::Warning, {"\"Difficulty\"", "row \"1\" (line 3)", "column \"Enemy_Team_Boss_ID\"", "no boss team"}));
    EXPECT_TRUE(has(Severity::Error, {"\"Enemy_Teams_Bosses\"", "row \"Boss1\" (line 2)", "column \"Enemy_ID\"", "\"Ghost\""}));
    EXPECT_TRUE(has(Severity::Error, {"\"Difficulty\"", "row \"1\" (line 3)", "column \"Enemy_Team_ID\"", "no regular enemy team"}));
    EXPECT_TRUE(has(Severity::Error, {"\"Difficulty\"", "row \"0\" (line 2)", "column \"Enemy_Team_ID\"", "\"T9\""}));
    // The exact totals catch surplus issues, which the searches above would not notice.
    EXPECT_EQ(diagnostics.ErrorCount(), 3u);
    EXPECT_EQ(diagnostics.WarningCount(), 3u);

    // The repeated row keeps its place in the list, so the size is 2, but both entries show the
    // first row's damage of 10 and not the second row's 1.
    EXPECT_EQ(characters.CharactersParameters().size(), 2u);
    EXPECT_EQ(characters.GetCharacterParameters("Hero").DamageBase, 10.0f);
    EXPECT_EQ(characters.CharactersParameters()[1].DamageBase, 10.0f);  // first match, even for the repeat
    // The regular table's two Grunts win over the Brute that the boss table gives the same team
    // id.
    EXPECT_TRUE(enemies.GetEnemiesTeamParameters("T2").EnemiesIds == std::vector<std::string>({"Grunt", "Grunt"}));

    // At start-up the warnings are logged, and the first error stops it.
    engine::log::Capture log;
    // A second pass over the same data, with fresh configurations so that nothing from the
    // collecting pass carries over. The default diagnostics throw at the first error.
    TableDiagnostics stop;
    CharactersConfig startCharacters;
    EnemiesConfig startEnemies;
    DifficultyConfig startDifficulty;
    ProgressConfig startProgress;
    EXPECT_THROW(ConstructBalanceConfigs(*data, startCharacters, startEnemies, startDifficulty, startProgress, stop),
                 TableError);
    // A lower bound, because the throw may come before the third warning is reached. The error
    // count is exact: one, although the collecting pass found three.
    EXPECT_GE(log.Count(engine::log::Level::Warning), 2u);
    EXPECT_EQ(log.Count(engine::log::Level::Error), 1u);
}

TEST(BalanceConfigs, DesignerListsLoadFromJsonAndMissingFieldsAreNamed) {
    // The six numbers all differ, so a value read from the wrong field could not pass as
    // HealthPointsPerTier, which must be 6.
    const auto json = engine::data::Document::Parse(R"({"_charactersParameters":[{"Id":"A","DamageBase":1,"DamagePerLevel":2,
        "DamagePerTier":3,"HealthPointsBase":4,"HealthPointsPerLevel":5,"HealthPointsPerTier":6}]})",
                                                    "characters_config.json");
    const auto config = CharactersConfig::FromRecord(json.Root());
    EXPECT_EQ(config.GetCharacterParameters("A").HealthPointsPerTier, 6.0f);

    try {
        // The difficulty list is present, though empty, so the first complaint is about the energy
        // amount. The whole message is compared: document name, path of the field, then the
        // problem.
        DifficultyConfig::FromRecord(
            engine::data::Document::Parse(R"({"_difficultiesParameters":[]})", "difficulty_config.json").Root());
        FAIL() << "no error";
    } catch (const engine::data::DataError& e) {
        EXPECT_STREQ(e.what(), "difficulty_config.json: /_fullEnergyAmount: required field is missing");
    }
}

}  // namespace
