/*
 * Checks the player's roster by its visible results: the units and active team it returns, the
 * text it stores and the signals it fires. A test first puts defaults or stored text in place,
 * then calls Start(), because loading and repair happen there; after that it acts on the service
 * and reads Saved() or the recorded signals. The stored text is a JSON array of strings that are
 * JSON texts themselves, one for the roster and one for the active team. Further groups cover paid
 * upgrades, damaged teams, unreadable text and ids that need escaping.
 */
#include "game/economy/roster/player_team_service.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "../economy_fixture.h"
#include "engine/log/log.h"
#include "game/economy/character_info_signal.h"
#include "game/economy/currency_service.h"
#include "game/economy/game_progress_service.h"
#include "game/economy/roster/upgrade_rules.h"

namespace {

using game::economy::PlayerTeamService;
using game::economy::TeamServiceConfig;
using game::economy::UnitDataList;
using game::model::UnitData;
using Signals::UnitDataUpdateSignal;
using UpdateType = Signals::UnitDataUpdateSignal::UnitDataUpdateType;

// A battle team that only remembers what the roster made it of.
class RecordingUnitTeam final : public game::economy::IUnitTeam {
public:
    // The team keeps its own copy of the list, but the entries still point to the roster's units,
    // so a test can compare them by identity.
    RecordingUnitTeam(UnitDataList unitsDatas, std::vector<game::combat::StatModificationList> unitsStats)
        : _unitsDatas(std::move(unitsDatas)), _unitsStats(std::move(unitsStats)) {}
    const UnitDataList& UnitsDatas() const { return _unitsDatas; }
    const std::vector<game::combat::StatModificationList>& UnitsStats() const { return _unitsStats; }
    bool Disposed() const { return _disposed; }
    // Only sets the flag; the recorded lists stay, so a disposed team can still be inspected.
    void Dispose() override { _disposed = true; }

private:
    UnitDataList _unitsDatas;
    std::vector<game::combat::StatModificationList> _unitsStats;
    bool _disposed = false;
};

// Lets the service create teams without real battle code. The service hands out the interface
// type, so a test casts the result back to RecordingUnitTeam to see what was passed in.
class RecordingUnitTeamFactory final : public game::economy::IUnitTeamFactory {
public:
    std::shared_ptr<game::economy::IUnitTeam> Create(
        const UnitDataList& unitsDatas, std::vector<game::combat::StatModificationList> unitsStats) override {
        return std::make_shared<RecordingUnitTeam>(unitsDatas, std::move(unitsStats));
    }
};

// Keeps the order of the list, so one comparison checks both who is in it and in which slot.
std::vector<std::string> Ids(const UnitDataList& units) {
    std::vector<std::string> ids;
    for (const auto& u : units) ids.push_back(u->Id());
    return ids;
}

// A stored roster text: {id, level, tier, cards} per character, then the active team's ids.
std::string Stored(const std::vector<UnitData>& roster, const std::vector<std::string>& active) {
    // Both halves are dumped to strings before the outer array is dumped, so their quotes are
    // escaped a second time. A reader has to parse twice: the outer array, then each string.
    nlohmann::json units = nlohmann::json::array(), team = nlohmann::json::array();
    for (const auto& u : roster)
        units.push_back({{"_id", u.Id()}, {"_level", u.Level()}, {"_tier", u.Tier()}, {"_cardsCount", u.CardsCount()}});
    for (const auto& id : active) team.push_back({{"_id", id}, {"_level", 0}, {"_tier", 0}, {"_cardsCount", 0}});
    return nlohmann::json::array({units.dump(), team.dump()}).dump();
}

class Roster : public ::testing::Test {
protected:
    // Signals are declared before anything subscribes to them, and both happen before Start()
    // builds a service, so signals fired while it loads are recorded too.
    Roster() {
        w.bus.DeclareSignal<Signals::ActiveUnitTeamChangedSignal>();
        w.bus.DeclareSignal<UnitDataUpdateSignal>();
        w.bus.DeclareSignal<Signals::AnalyticSignals::CharacterInfoSignal>();
        w.bus.Subscribe<Signals::ActiveUnitTeamChangedSignal>([this] { ++teamChanges; });
        w.bus.Subscribe<UnitDataUpdateSignal>([this](const UnitDataUpdateSignal& s) { updates.push_back(s); });
        w.bus.Subscribe<Signals::AnalyticSignals::CharacterInfoSignal>(
            [this](const Signals::AnalyticSignals::CharacterInfoSignal& s) { infos.push_back(s); });
    }
    // Builds the service over the shared world, so a second call after w.Launch() gives a new
    // session that reads what the first one stored. Stored text and config must be in place before
    // the call. The service is given addresses of fixture members and must not outlive them.
    std::unique_ptr<PlayerTeamService> Start() {
        auto s = std::make_unique<PlayerTeamService>(w.events, w.bus, config, &w.tables.service, nullptr,
                                                     &w.tables.characters, &teams, nullptr);
        s->Initialize();
        return s;
    }
    std::string Saved() const { return w.prefs.GetString(PlayerTeamService::kKey); }

    test_economy::EconomyWorld w;
    // D is fourth and so starts on the bench, which gives the replacement tests a character to
    // bring in.
    TeamServiceConfig config{{UnitData("A", 0, 0), UnitData("B", 1, 0), UnitData("C", 0, 1), UnitData("D", 2, 0)}};
    // The roster's own rules are tested here: its teams only record, and it places no formations.
    RecordingUnitTeamFactory teams;
    // Nothing resets the counter or the lists below, so expectations on them are totals since the
    // fixture was built.
    int teamChanges = 0;
    std::vector<UnitDataUpdateSignal> updates;
    std::vector<Signals::AnalyticSignals::CharacterInfoSignal> infos;
};

// The team is simply the first three defaults in list order, not the best three: D has the highest
// level, 2, and still starts on the bench.
TEST_F(Roster, AFirstLaunchHasTheDefaultsWithoutCardsAndTheFirstThreeActive) {
    auto s = Start();
    EXPECT_EQ(Ids(s->GetAllUnits()), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(s->GetAllUnits()[3]->Level(), 2);
    for (const auto& u : s->GetAllUnits()) EXPECT_EQ(u->CardsCount(), 0);
    EXPECT_EQ(Ids(s->GetActiveUnits()), (std::vector<std::string>{"A", "B", "C"}));
    // Compares pointers, not contents. The team must share the roster's objects, or a change made
    // through one list would not show in the other.
    EXPECT_EQ(s->GetActiveUnits()[0], s->GetAllUnits()[0]);
}

// The first session is destroyed before the world quits and launches again, so the second one can
// only know what was stored. D gains 7 cards, B goes from tier 0 to 2, and D takes A's slot, which
// turns A, B, C into D, B, C.
TEST_F(Roster, ARoundTripKeepsEveryNumberAndTheActiveTeamIsTheRostersObjects) {
    {
        auto s = Start();
        s->AddUnitCardsAmount("D", 7);
        s->TierUpUnit("B", 2);
        s->ReplaceUnitInActiveTeam(*s->GetActiveUnits()[0], *s->GetAllUnits()[3]);
    }
    w.Quit();
    const std::string written = Saved();
    w.Launch();
    auto s = Start();
    EXPECT_EQ(Ids(s->GetActiveUnits()), (std::vector<std::string>{"D", "B", "C"}));
    EXPECT_EQ(*s->GetAllUnits()[3], UnitData("D", 2, 0, 7));
    EXPECT_EQ(*s->GetAllUnits()[1], UnitData("B", 1, 2, 0));
    // The team is stored as a separate text, so loading has to link its entries back to the
    // roster's objects.
    EXPECT_EQ(s->GetActiveUnits()[0], s->GetAllUnits()[3]);
    EXPECT_EQ(s->GetActiveUnits()[1], s->GetAllUnits()[1]);
    // Loading and writing again must give the very same text, so a start without changes leaves
    // nothing different to save.
    EXPECT_EQ(s->ToJson(), written);
    EXPECT_EQ(written.substr(0, 2), "[\"");  // two strings, each a JSON text
}

// Tier counts before level: B (tier 2, level 5) leads D (tier 2, level 3), then C (tier 1) and A
// (tier 0). The best takes slot 1, the next slot 0 and the third slot 2, giving D, B, C. A stays
// out in spite of its level 9.
TEST_F(Roster, SetAutoTeamPutsTheStrongestInTheMiddle) {
    w.prefs.SetString(PlayerTeamService::kKey,
                      Stored({UnitData("A", 9, 0), UnitData("B", 5, 2), UnitData("C", 0, 1), UnitData("D", 3, 2)},
                             {"A", "B", "C"}));
    auto s = Start();
    s->SetAutoTeam();
    EXPECT_EQ(Ids(s->GetActiveUnits()), (std::vector<std::string>{"D", "B", "C"}));
    // Rearranging all the slots counts as one change, so listeners are told once.
    EXPECT_EQ(teamChanges, 1);
    EXPECT_NE(Saved().find("D"), std::string::npos);
    // The bench is sorted too, and the whole list starts with the team in slot order.
    EXPECT_EQ(Ids(s->GetAllUnitsSorted()), (std::vector<std::string>{"D", "B", "C", "A"}));
}

// With two units the stronger still goes to index 1: B has level 1, so the team is A, B. A single
// unit takes index 0, and no empty slot is left in the list.
TEST_F(Roster, SetAutoTeamCopesWithFewerThanThree) {
    struct Case {
        std::vector<UnitData> roster;
        std::vector<std::string> team;
    };
    for (const Case& c : {Case{{UnitData("A", 0, 0)}, {"A"}}, Case{{UnitData("A", 0, 0), UnitData("B", 1, 0)}, {"A", "B"}}}) {
        // A new world for each case keeps one case's stored text out of the next. It is declared
        // before the service and so outlives it. The fixture's subscriptions are on w.bus and hear
        // nothing from here.
        test_economy::EconomyWorld world;
        world.bus.DeclareSignalOptional<Signals::ActiveUnitTeamChangedSignal>();
        world.prefs.SetString(PlayerTeamService::kKey, Stored(c.roster, {}));
        PlayerTeamService s(world.events, world.bus, config, nullptr, nullptr, nullptr, nullptr, nullptr);
        s.Initialize();
        s.SetAutoTeam();
        EXPECT_EQ(Ids(s.GetActiveUnits()), c.team);
    }
}

// C already sits in slot 2, so giving it A's slot sends A to slot 2: A, B, C becomes C, B, A, and
// no one is listed twice. D comes from the bench instead, so it takes B's slot and B leaves the
// team.
TEST_F(Roster, ReplacingSwapsWithinTheTeamOrBenchesTheOldOne) {
    auto s = Start();
    const auto a = s->GetAllUnits()[0];
    // A copy of C stands for the character the screen shows: the roster's own object takes the slot.
    s->ReplaceUnitInActiveTeam(*a, UnitData("C", 0, 1));
    EXPECT_EQ(Ids(s->GetActiveUnits()), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(s->GetActiveUnits()[0], s->GetAllUnits()[2]);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_TRUE(infos[0].teamSetCharacter);
    // A leaves index 0 and the signal reports 1. The list in the signal reads A, B, C while the
    // slots now hold C, B, A, so its order must not be taken for slot order.
    EXPECT_EQ(infos[0].slotIndex, 1);
    EXPECT_EQ(infos[0].newTeam, (std::vector<std::string>{"A", "B", "C"}));

    s->ReplaceUnitInActiveTeam(*s->GetActiveUnits()[1], *s->GetAllUnits()[3]);
    EXPECT_EQ(Ids(s->GetActiveUnits()), (std::vector<std::string>{"C", "D", "A"}));
    EXPECT_EQ(Ids(s->GetNonActiveUnitsSorted()), (std::vector<std::string>{"B"}));
    EXPECT_EQ(teamChanges, 2);
}

// Both arguments are checked: the first must be in the active team, the second in the roster. D
// fails the first check and Z the second, and each refusal logs its own warning.
TEST_F(Roster, ReplacingACharacterOutsideTheTeamOrWithAnUnownedOneChangesNothing) {
    auto s = Start();
    engine::log::Capture log;
    s->ReplaceUnitInActiveTeam(*s->GetAllUnits()[3], *s->GetAllUnits()[0]);
    s->ReplaceUnitInActiveTeam(*s->GetAllUnits()[0], UnitData("Z", 0, 0));
    EXPECT_EQ(Ids(s->GetActiveUnits()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(teamChanges, 0);
    EXPECT_TRUE(infos.empty());
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "'D' is not in the active team"));
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "no such character"));
}

// One stored team and what loading makes of it. When saved is true, the repaired text must replace
// the stored one and a warning must be logged; when false, neither may happen.
struct RepairCase {
    const char* name;
    std::vector<std::string> stored;
    std::vector<std::string> expected;
    bool saved;
};

// WithParamInterface adds only the parameter, because Roster already derives from ::testing::Test.
class RosterRepair : public Roster, public ::testing::WithParamInterface<RepairCase> {};

// Stored order is kept while ids outside the roster, repeats and entries past the third are
// dropped; free slots are then filled from the front of the roster. For c4, ghost, c4 the first c4
// stays, then c1 and c2 join it.
TEST_P(RosterRepair, KeepsTheValidDistinctEntriesAndTopsUpInRosterOrder) {
    const RepairCase& c = GetParam();
    const std::vector<UnitData> roster{UnitData("c1", 0, 0), UnitData("c2", 0, 0), UnitData("c3", 0, 0),
                                       UnitData("c4", 0, 0)};
    const std::string stored = Stored(roster, c.stored);
    w.prefs.SetString(PlayerTeamService::kKey, stored);
    engine::log::Capture log;
    auto s = Start();
    EXPECT_EQ(Ids(s->GetActiveUnits()), c.expected);
    EXPECT_EQ(Ids(s->GetAllUnits()), (std::vector<std::string>{"c1", "c2", "c3", "c4"}));
    EXPECT_EQ(Saved() != stored, c.saved);
    EXPECT_EQ(log.Contains(engine::log::Level::Warning, "PlayerUnitsData"), c.saved);
    // Parses the outer array, then its first string, so rosters are compared as values and spacing
    // does not matter.
    const auto storedRoster = [](const std::string& text) {
        return nlohmann::json::parse(nlohmann::json::parse(text)[0].get<std::string>());
    };
    EXPECT_EQ(storedRoster(Saved()), storedRoster(stored));
}

// In Short, c2 is kept, c1 comes next from the roster, c2 is passed over because it is already in,
// and c3 fills the last slot. The names become part of the test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Roster, RosterRepair,
    ::testing::Values(RepairCase{"Valid", {"c3", "c1", "c2"}, {"c3", "c1", "c2"}, false},
                      RepairCase{"GhostAndRepeat", {"c4", "ghost", "c4"}, {"c4", "c1", "c2"}, true},
                      RepairCase{"Short", {"c2"}, {"c2", "c1", "c3"}, true},
                      RepairCase{"Empty", {}, {"c1", "c2", "c3"}, true},
                      RepairCase{"TooLong", {"c1", "c2", "c3", "c4"}, {"c1", "c2", "c3"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Both halves parse here, yet a roster without characters counts as unreadable. The old text must
// be kept unchanged under its own key while the defaults are used.
TEST_F(Roster, AnEmptyStoredRosterIsUnreadableAndTheDefaultsTakeOver) {
    const std::string stored = Stored({}, {"A"});
    w.prefs.SetString(PlayerTeamService::kKey, stored);
    engine::log::Capture log;
    auto s = Start();
    EXPECT_EQ(Ids(s->GetAllUnits()), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(Ids(s->GetActiveUnits()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(w.prefs.GetString("PlayerUnitsData.unreadable"), stored);
}

// Hero is not among the defaults, so its first cards append it at level 0 and tier 0 with those 3
// cards, making five units. An unknown id gives an empty result and leaves the roster and the
// signals alone.
TEST_F(Roster, ACardOfAKnownCharacterOutsideTheRosterBringsItIn) {
    auto s = Start();
    engine::log::Capture log;
    const auto hero = s->AddUnitCardsAmount("Hero", 3);
    ASSERT_TRUE(hero);
    EXPECT_EQ(*hero, UnitData("Hero", 0, 0, 3));
    EXPECT_EQ(s->GetAllUnits().back(), hero);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].updatedUnit, hero);
    EXPECT_EQ(updates[0].updateType, UpdateType::Card);
    EXPECT_NE(Saved().find("Hero"), std::string::npos);

    EXPECT_FALSE(s->AddUnitCardsAmount("ghost", 1));
    EXPECT_EQ(s->GetAllUnits().size(), 5u);
    EXPECT_EQ(updates.size(), 1u);
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "'ghost', which is no character"));
}

// The defaults are replaced before Start(), which passes them on. Hero is listed twice with
// different levels, and each entry counts as a unit of its own, so three units give three stat
// lists.
TEST_F(Roster, TheBattleTeamHasEachActiveCharactersStats) {
    config = TeamServiceConfig{{UnitData("Hero", 1, 0), UnitData("Mage", 0, 1), UnitData("Hero", 0, 0)}};
    auto s = Start();
    auto team = std::dynamic_pointer_cast<RecordingUnitTeam>(s->CreateUnitTeam());
    ASSERT_TRUE(team);
    EXPECT_EQ(team->UnitsDatas(), s->GetActiveUnits());
    ASSERT_EQ(team->UnitsStats().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(team->UnitsStats()[i].size(), 2u);
    // The test shares ownership of the team, so the object survives its removal and Disposed() can
    // still be read.
    s->RemoveUnitTeam(*team);
    EXPECT_TRUE(team->Disposed());
}

// Small tables: level prices 10, 20, ... 90; tier cards 2, 5, 10, 20, 40 (five rows: stored tiers 0 to 4).
class Upgrades : public Roster {
protected:
    // The 20 Soft equal the price of the step from level 1, so one such upgrade uses up the
    // balance.
    game::economy::CurrenciesDefaultValues defaults{{{game::model::CurrencyType::Hard, 0},
                                                     {game::model::CurrencyType::Soft, 20},
                                                     {game::model::CurrencyType::Energy, 50}}};
};

// A balance equal to the price is enough: 20 - 20 leaves 0 and B reaches level 2. The next step
// costs 30, so the second try is neither offered nor applied and fires no further signal.
TEST_F(Upgrades, ALevelUpWithExactlyThePriceSucceedsAndLeavesNothing) {
    game::economy::CurrencyService currencies(w.events, w.bus, defaults, &w.tables.service);
    currencies.Initialize();
    auto s = Start();
    const auto b = s->GetAllUnits()[1];  // level 1: the next level costs 20
    EXPECT_EQ(game::economy::LevelUpPrice(w.tables.service, *b), 20);
    EXPECT_TRUE(game::economy::IsLevelUpOffered(w.tables.service, currencies, *b));
    EXPECT_TRUE(game::economy::ApplyLevelUp(w.tables.service, currencies, *s, b));
    EXPECT_EQ(currencies.Soft(), 0);
    EXPECT_EQ(b->Level(), 2);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].updateType, UpdateType::Level);

    EXPECT_FALSE(game::economy::IsLevelUpOffered(w.tables.service, currencies, *b));
    EXPECT_FALSE(game::economy::ApplyLevelUp(w.tables.service, currencies, *s, b));
    EXPECT_EQ(b->Level(), 2);
    EXPECT_EQ(updates.size(), 1u);
}

// The table has nine prices, so level 40 lies beyond it and costs 0. A balance of 0 is then enough
// and 40 becomes 41: the end of the table does not cap the level.
TEST_F(Upgrades, PastTheCostTableALevelIsFree) {
    game::economy::CurrencyService currencies(w.events, w.bus, defaults, &w.tables.service);
    currencies.Initialize();
    currencies.Set(game::model::CurrencyType::Soft, 0);
    auto s = Start();
    const auto a = s->GetAllUnits()[0];
    a->SetLevel(40);
    EXPECT_EQ(game::economy::LevelUpPrice(w.tables.service, *a), 0);
    EXPECT_TRUE(game::economy::ApplyLevelUp(w.tables.service, currencies, *s, a));
    EXPECT_EQ(a->Level(), 41);
}

// Tier 3 reads the fourth row, 20 cards: 45 - 20 leaves 25 and the tier becomes 4, the last one.
// From there even 1000 cards buy nothing, although the fifth row says 40.
TEST_F(Upgrades, ATierUpAtTheLastTierButOneReachesTheTopAndIsNoLongerOffered) {
    auto s = Start();
    const auto a = s->GetAllUnits()[0];
    a->SetTier(3);
    a->SetCardsCount(45);
    EXPECT_EQ(game::economy::TierUpRequiredCards(w.tables.service, *a), 20);
    EXPECT_TRUE(game::economy::IsTierUpOffered(w.tables.service, *a));
    EXPECT_TRUE(game::economy::ApplyTierUp(w.tables.service, *s, a));
    EXPECT_EQ(a->Tier(), 4);
    EXPECT_EQ(a->CardsCount(), 25);
    // The cards are taken before the tier rises and each step fires its own signal, so listeners
    // get Card first and Tier second.
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0].updateType, UpdateType::Card);
    EXPECT_EQ(updates[1].updateType, UpdateType::Tier);
    EXPECT_TRUE(game::economy::IsAtTopTier(w.tables.service, *a));
    a->SetCardsCount(1000);
    EXPECT_FALSE(game::economy::IsTierUpOffered(w.tables.service, *a));
    EXPECT_FALSE(game::economy::ApplyTierUp(w.tables.service, *s, a));
    EXPECT_EQ(a->Tier(), 4);
}

// Tier 0 needs 2 cards and A has 1. The refusal must come before anything is taken, so the card
// stays.
TEST_F(Upgrades, ATierUpWithTooFewCardsChangesNothing) {
    auto s = Start();
    const auto a = s->GetAllUnits()[0];
    a->SetCardsCount(1);
    EXPECT_FALSE(game::economy::ApplyTierUp(w.tables.service, *s, a));
    EXPECT_EQ(a->Tier(), 0);
    EXPECT_EQ(a->CardsCount(), 1);
    EXPECT_TRUE(updates.empty());
}

}  // namespace

namespace {

// One stored text and whether it can be read; named is not looked at when unreadable is false.
struct StoredTextCase {
    const char* name;
    std::string stored;
    bool unreadable;
    const char* named;  // what the error names, when unreadable
};

class RosterStoredText : public Roster, public ::testing::WithParamInterface<StoredTextCase> {};

// Whatever the text, the game starts with a roster: the defaults when the text cannot be read
// (kept aside, the error naming the member), the stored one otherwise.
TEST_P(RosterStoredText, UnreadableTextIsKeptAsideAndTheDefaultsTakeOver) {
    const auto& c = GetParam();
    w.prefs.SetString(PlayerTeamService::kKey, c.stored);
    engine::log::Capture log;
    auto s = Start();
    EXPECT_EQ(w.prefs.HasKey("PlayerUnitsData.unreadable"), c.unreadable);
    if (c.unreadable) {
        EXPECT_TRUE(log.Contains(engine::log::Level::Error, c.named)) << c.name;
        EXPECT_EQ(Ids(s->GetAllUnits()), (std::vector<std::string>{"A", "B", "C", "D"}));
    }
    // The team cannot be larger than the roster: RosterOnly holds just B, so its team has one
    // member. The explicit type is needed because 3 is an int and size() is not.
    EXPECT_EQ(s->GetActiveUnits().size(), std::min<std::size_t>(3, s->GetAllUnits().size()));
}

// A complete, valid entry. The cases with a bad member differ from it in one place, so that
// difference alone explains the error.
const std::string kOne = R"({"_id":"B","_level":1,"_tier":0,"_cardsCount":0})";
// Joins two ready texts as Stored() does but takes them as they are, so a half may be malformed on
// purpose. The default team parses, which leaves the roster half as the only possible fault.
std::string Pair(const std::string& roster, const std::string& team = "[]") {
    return nlohmann::json::array({roster, team}).dump();
}

// A text without a team half still counts as readable. An unknown or missing member is an error,
// and so is 1099511627776, which is 2 to the power 40 and does not fit in 32 bits. A broken team
// half makes the whole text unreadable even when the roster half is fine, and the error then names
// the key instead of a member.
INSTANTIATE_TEST_SUITE_P(
    Roster, RosterStoredText,
    ::testing::Values(
        StoredTextCase{"Null", "null", false, ""}, StoredTextCase{"EmptyList", "[]", false, ""},
        StoredTextCase{"RosterOnly", nlohmann::json::array({"[" + kOne + "]"}).dump(), false, ""},
        StoredTextCase{"LevelNotANumber", Pair(R"([{"_id":"B","_level":"x","_tier":0,"_cardsCount":0}])"), true,
                       "_level"},
        StoredTextCase{"LevelBeyond32Bits",
                       Pair(R"([{"_id":"B","_level":1099511627776,"_tier":0,"_cardsCount":0}])"), true, "_level"},
        StoredTextCase{"UnknownMember", Pair(R"([{"_id":"B","_level":1,"_tier":0,"_cardsCount":0,"_x":1}])"), true,
                       "_x"},
        StoredTextCase{"MissingCards", Pair(R"([{"_id":"B","_level":1,"_tier":0}])"), true, "_cardsCount"},
        StoredTextCase{"NotJson", "[\"[{\\\"_id\\\"", true, "PlayerUnitsData"},
        StoredTextCase{"TeamUnreadable", Pair("[" + kOne + "]", "[{]"), true, "PlayerUnitsData"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The stored texts are written by hand: ids with quotes, backslashes and control characters
// must come back as they were.
TEST_F(Roster, IdsThatNeedEscapingRoundTrip) {
    const std::string odd = "Sir \"Q\" \\ \x01\t\n\xc3\xa9";
    config = TeamServiceConfig{{UnitData(odd, 1, 2), UnitData("B", 0, 0), UnitData("C", 0, 0)}};
    {
        auto s = Start();
        s->AddUnitCardsAmount(odd, 4);
    }
    w.Quit();
    // A separate JSON parser reads both layers. It rejects raw control characters inside strings,
    // so a missing escape fails here and not only at the next load.
    EXPECT_NO_THROW(nlohmann::json::parse(nlohmann::json::parse(Saved())[0].get<std::string>()));
    w.Launch();
    engine::log::Capture log;
    auto s = Start();
    EXPECT_FALSE(w.prefs.HasKey("PlayerUnitsData.unreadable"));
    ASSERT_EQ(s->GetAllUnits().size(), 3u);
    // The defaults hold the same ids, levels and tiers, so the 4 cards are what proves that the
    // stored text was read.
    EXPECT_EQ(*s->GetAllUnits()[0], UnitData(odd, 1, 2, 4));
    EXPECT_EQ(s->GetActiveUnits()[0], s->GetAllUnits()[0]);
}

}  // namespace
