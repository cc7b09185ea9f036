/*
 * Runs the balance service over small fixture tables and checks stat formulas, team draws, costs,
 * level values and what happens past the ends of the tables. The SmallTables fixture holds the
 * configs and a service that reads them. Two cases build their own service on a scripted
 * generator, so the draws can be chosen and counted. Read turns a list of stat modifications into
 * a damage and health pair, which lets the formulas be compared as plain numbers.
 */
#include "game/balance/game_balance_service.h"

#include <gtest/gtest.h>

#include <map>

#include "balance_fixture.h"
#include "engine/log/log.h"

namespace {

using namespace game::balance;
using game::combat::StatType;
using game::model::CurrencyType;
using test_balance::BalanceTables;
using test_balance::kTablesFixtures;

struct Stats {
    float damage;
    float health;
};

Stats Read(const game::combat::StatModificationList& list) {
    EXPECT_EQ(list.size(), 2u);
    // The order is fixed, damage first and health second, because the values are taken by
    // position.
    EXPECT_EQ(list[0]->Type(), StatType::PhysicalDamage);
    EXPECT_EQ(list[1]->Type(), StatType::Health);
    return {list[0]->Add(), list[1]->Add()};
}

class SmallTables : public ::testing::Test {
protected:
    // GoogleTest builds the fixture anew for each test, so each one starts from freshly loaded
    // tables.
    BalanceTables t{kTablesFixtures / "small"};
};

TEST_F(SmallTables, CharacterStatsGrowByLevelAndTier) {
    EXPECT_EQ(Read(t.service.GetCharacterStats("Hero", 0, 0)).damage, 10.0f);
    const Stats s = Read(t.service.GetCharacterStats("Hero", 3, 1));
    EXPECT_EQ(s.damage, 21.0f);  // 10 + 2x3 + 5x1
    EXPECT_EQ(s.health, 170.0f);
    // Without a tier argument the tier adds nothing: 10 + 2x3 = 16.
    EXPECT_EQ(Read(t.service.GetCharacterStats("Hero", 3)).damage, 16.0f);
    EXPECT_EQ(Read(t.service.GetCharacterStatsPierLevel("Mage")).damage, 1.5f);
    EXPECT_EQ(Read(t.service.GetCharacterStatsPierTier("Mage")).health, 25.0f);
    // An unknown id still gives both modifications, with zero damage, since Read expects two
    // entries.
    EXPECT_EQ(Read(t.service.GetCharacterStats("Nobody", 5, 5)).damage, 0.0f);
}

TEST_F(SmallTables, EnemyStatsAreTheLevelsStrengthTimesTheCoefficients) {
    const Stats s = Read(t.service.GetEnemyStats("Grunt", 0));
    EXPECT_EQ(s.damage, 30.0f);  // 20 x 1.5
    EXPECT_EQ(s.health, 100.0f);
    // Level 2's damage of 24.5 times the coefficient 2.5 is 61.25, which a float holds exactly, so
    // equality can be asked for.
    EXPECT_EQ(Read(t.service.GetEnemyStats("Brute", 2)).damage, 24.5f * 2.5f);
}

TEST_F(SmallTables, CandidateTeamsAreInColumnOrderAndEvenlyDrawn) {
    EXPECT_EQ(t.difficulty.GetDifficultyParameters(0).EnemiesTeamsIds, (std::vector<std::string>{"T1", "T2", "T3"}));
    std::map<std::string, int> counts;
    for (int i = 0; i < 3000; ++i) ++counts[*t.service.GetEnemyTeamId(0, false)];
    ASSERT_EQ(counts.size(), 3u);
    // 3000 draws over three teams average 1000 each with a standard deviation of about 26, so 90
    // allows roughly three and a half deviations.
    for (const auto& [team, n] : counts) EXPECT_NEAR(n, 1000, 90) << team;
    EXPECT_EQ(t.service.GetEnemyTeamId(0, true), "Boss1");
}

TEST_F(SmallTables, TheTeamDrawIsOneDrawOfTheSharedGenerator) {
    engine::random::ScriptedRandom scripted;
    // The scripted numbers are positions in the candidate list: 2 takes the third of level 0's T1,
    // T2, T3, and 0 takes level 1's first, T2.
    scripted.PushInt(2).PushInt(0);
    GameBalanceService service(t.characters, t.enemies, t.difficulty, t.progress, scripted);
    EXPECT_EQ(service.GetEnemyTeamId(0, false), "T3");
    EXPECT_EQ(service.GetEnemyTeamId(1, false), "T2");
    EXPECT_EQ(scripted.Draws(), 2);
    EXPECT_EQ(service.GetEnemyTeamId(0, true), "Boss1");
    // The count is still 2, so looking up the boss team leaves the generator untouched.
    EXPECT_EQ(scripted.Draws(), 2);
}

TEST_F(SmallTables, NextCostsEndWithTheTable) {
    // The next cost after level 8 is that of level 9, the last one; from 9 there is no next level
    // and the answer is 0.
    EXPECT_EQ(t.service.GetCharacterNextLevelCost(8), 90);
    EXPECT_EQ(t.service.GetCharacterNextLevelCost(9), 0);
    EXPECT_EQ(t.service.GetCharacterLevelCost(1), 10);
    EXPECT_EQ(t.service.GetCharacterNextTierCost(0), 2);
    EXPECT_EQ(t.service.GetCharacterNextTierCost(4), 40);
    EXPECT_EQ(t.service.GetCharacterNextTierCost(5), 0);
    EXPECT_EQ(t.service.GetCharacterTierCost(3), 10);
    EXPECT_EQ(t.service.GetCharacterMaximumLevel(), 9);
    EXPECT_EQ(t.service.GetCharacterMaximumTier(), 5);
    // Adding 1 to the largest 32-bit value would overflow, so this level has to be answered
    // without computing its successor.
    EXPECT_EQ(t.service.GetCharacterNextLevelCost(std::numeric_limits<std::int32_t>::max()), 0);
}

TEST_F(SmallTables, LevelValuesAndTheEnergyEconomy) {
    EXPECT_EQ(t.service.GetCurrencyByLevel(CurrencyType::Soft, 1), 6);
    EXPECT_EQ(t.service.GetCurrencyByLevel(CurrencyType::Energy, 2), 2);
    // Hard currency has no value by level, and asking for it is an error and not a zero.
    EXPECT_THROW(t.service.GetCurrencyByLevel(CurrencyType::Hard, 0), std::out_of_range);
    EXPECT_EQ(t.service.GetDamageDependenceOfCoins(0, true), 0.25f);
    EXPECT_EQ(t.service.GetDamageDependenceOfCoins(0, false), 0.1f);
    EXPECT_EQ(t.service.GetBossRage(1), 330.0f);
    EXPECT_EQ(t.service.GetBiomId(2), "Desert");
    EXPECT_EQ(t.service.GetRewardId(0), "R_0");
    EXPECT_EQ(t.service.GetRewardId(1), std::nullopt);
    EXPECT_EQ(t.service.GetFullEnergyAmount(), 50);
    EXPECT_EQ(t.service.GetRefillEnergyAmount(), 5);
    EXPECT_EQ(t.service.GetRefillEnergyTime(), 10);
    EXPECT_EQ(t.service.GetRewardedRefillEnergyAmount(), 45);
}

TEST_F(SmallTables, EnemyTeams) {
    EXPECT_EQ(t.service.GetFormationId("T1"), "Line");
    EXPECT_EQ(t.service.GetFormationId("T2"), std::nullopt);
    // A team may list the same enemy twice, and both entries are kept in order.
    EXPECT_EQ(t.service.GetEnemiesIds("T3"), (std::vector<std::string>{"Brute", "Grunt", "Grunt"}));
    const auto units = t.service.GetEnemiesUnitDatas("T2", 7);
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[1], game::model::UnitData("Grunt", 7, 1));
    EXPECT_TRUE(t.service.GetEnemiesUnitDatas("Nope", 0).empty());
    // Regular teams come before boss teams.
    EXPECT_EQ(t.enemies.EnemiesTeamsParameters().back().Id, "Boss1");
}

TEST_F(SmallTables, ALevelPastTheLastRowPlaysTheLastRowAndLogsOnce) {
    engine::log::Capture log;
    EXPECT_EQ(t.service.GetEnemyTeamId(7, false), "T3");  // level 2 has one candidate
    EXPECT_EQ(t.service.GetBossRage(100), 360.0f);
    EXPECT_EQ(t.service.GetEnemyTeamId(3, true), "Boss1");
    EXPECT_EQ(t.service.GetCurrencyByLevel(CurrencyType::Soft, 50), 7);
    // The four lookups above, for levels 7, 100, 3 and 50, all run past the last row and share a
    // single warning.
    EXPECT_EQ(log.Count(engine::log::Level::Warning), 1u);
    // A level that cannot exist is not the last level.
    EXPECT_EQ(t.service.GetBossRage(-1), 0.0f);
}

TEST(GameBalanceService, ARandomPickFromNoTeamsNamesTheLevel) {
    DifficultyConfig::DifficultyParameters level;
    level.Level = 4;
    // One row, numbered 4 and without teams: the level is there, but there is nothing to draw
    // from.
    DifficultyConfig difficulty({level});
    CharactersConfig characters;
    EnemiesConfig enemies;
    ProgressConfig progress;
    engine::random::ScriptedRandom random;
    GameBalanceService service(characters, enemies, difficulty, progress, random);
    try {
        (void)service.GetEnemyTeamId(4, false);
        FAIL() << "no error";
    } catch (const BalanceError& e) {
        EXPECT_NE(std::string(e.what()).find("Level 4"), std::string::npos);
    }
    // The empty list has to be noticed before the generator is asked, or a failed pick would shift
    // later draws.
    EXPECT_EQ(random.Draws(), 0);
}

}  // namespace
