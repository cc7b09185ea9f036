// The tables the game ships: they load exactly as at start-up, without a warning, and hold what the
// game needs of them.
#include <gtest/gtest.h>

#include <set>

#include "engine/log/log.h"
#include "game/balance/balance_tables.h"
#include "game/balance/base_data_service_installer.h"
#include "game/balance/game_balance_service.h"

namespace {

using namespace game::balance;

const std::filesystem::path kData = REELBOUND_DATA_DIR;

// Loads the shipped data for each test in three steps: the sockets and their cells, the four
// configs from JSON, then the table values into those configs.
class ShippedTables : public ::testing::Test {
protected:
    void SetUp() override {
        const auto installer = BaseDataServiceInstaller::Load(kData / "config/data_sockets.json", kData);
        data = std::make_unique<BaseDataService>(installer.GetSockets());
        characters = CharactersConfig::LoadFromFile(kData / "config/characters_config.json");
        enemies = EnemiesConfig::LoadFromFile(kData / "config/enemies_config.json");
        difficulty = DifficultyConfig::LoadFromFile(kData / "config/difficulty_config.json");
        progress = ProgressConfig::LoadFromFile(kData / "config/progress_config.json");
        // Has to come last: the assignments above replace whole configs and would discard any
        // values filled in from the tables.
        ConstructBalanceConfigs(*data, characters, enemies, difficulty, progress, diagnostics);
    }

    // Being a member, the capture exists before SetUp runs, so messages logged while loading are
    // counted too.
    engine::log::Capture log;
    TableDiagnostics diagnostics;
    // Held by pointer because the sockets it is built from are known only once SetUp has read
    // their list.
    std::unique_ptr<BaseDataService> data;
    CharactersConfig characters;
    EnemiesConfig enemies;
    DifficultyConfig difficulty;
    ProgressConfig progress;
};

TEST_F(ShippedTables, LoadWithoutAWarningAndEveryReferenceResolves) {
    // Each issue becomes a failure of its own, so one run shows the text of them all.
    for (const auto& issue : diagnostics.Issues()) ADD_FAILURE() << issue.Describe();
    EXPECT_EQ(log.Count(engine::log::Level::Warning) + log.Count(engine::log::Level::Error), 0u);
}

TEST_F(ShippedTables, TheTableSocketListsTheSevenTablesInOrder) {
    const auto installer = BaseDataServiceInstaller::Load(kData / "config/data_sockets.json", kData);
    ASSERT_GE(installer.DataSocketsAssets().size(), 1u);
    std::vector<std::string> tables;
    // A name is added only when it differs from the one before, which turns each run of cells into
    // one entry and keeps the load order. A table whose cells were split up would show twice.
    for (const auto& p : data->DataParameters())
        if (tables.empty() || tables.back() != p.Origin().table) tables.emplace_back(p.Origin().table);
    const std::vector<std::string> seven{"Characters", "Enemies", "Enemy_Teams_Regular", "Enemy_Teams_Bosses",
                                         "Difficulty", "Cost_LelUp", "Cost_TierUp"};
    // Must stop the test when it fails, since begin() + 7 below would otherwise pass the end.
    // Tables after the seventh are not compared.
    ASSERT_GE(tables.size(), seven.size());
    EXPECT_EQ(std::vector<std::string>(tables.begin(), tables.begin() + 7), seven);
}

TEST_F(ShippedTables, CharactersAndEnemies) {
    // The row counts here are lower bounds, so adding characters or enemies does not break the
    // test.
    EXPECT_GE(characters.CharactersParameters().size(), 9u);
    for (const auto& c : characters.CharactersParameters()) {
        EXPECT_GT(c.DamageBase, 0) << c.Id;
        EXPECT_GT(c.HealthPointsBase, 0) << c.Id;
        EXPECT_GT(c.DamagePerLevel, 0) << c.Id;
        EXPECT_GT(c.HealthPointsPerTier, 0) << c.Id;
    }
    EXPECT_GE(enemies.EnemiesParameters().size(), 12u);
    for (const auto& e : enemies.EnemiesParameters()) {
        EXPECT_GE(e.DamageCoefficient, 0.5f) << e.Id;
        EXPECT_LE(e.DamageCoefficient, 3.0f) << e.Id;
        EXPECT_GE(e.HealthPointsCoefficient, 0.5f) << e.Id;
        EXPECT_LE(e.HealthPointsCoefficient, 3.0f) << e.Id;
    }
}

TEST_F(ShippedTables, TeamsHaveOneToThreeMembersAndUniqueIds) {
    // Table name plus column name selects one cell for each row with a team id, so the size is the
    // number of teams.
    const auto regular = data->GetParametersWithTags({"Enemy_Teams_Regular", "Team_ID"});
    const auto bosses = data->GetParametersWithTags({"Enemy_Teams_Bosses", "Team_ID"});
    EXPECT_GE(regular.size(), 16u);
    EXPECT_GE(bosses.size(), 6u);
    std::set<std::string> ids;
    for (const auto& t : enemies.EnemiesTeamsParameters()) {
        // insert reports false for an id already present. Regular and boss teams are in the same
        // list, so an id may not be shared between the two tables.
        EXPECT_TRUE(ids.insert(t.Id).second) << t.Id;
        EXPECT_GE(t.EnemiesIds.size(), 1u) << t.Id;
        EXPECT_LE(t.EnemiesIds.size(), 3u) << t.Id;
    }
}

TEST_F(ShippedTables, EveryLevelFromZeroToFortyNineIsPlayable) {
    // The constructor needs a generator, but no team is drawn in this test.
    engine::random::SeededRandom random(1);
    GameBalanceService service(characters, enemies, difficulty, progress, random);
    const auto& levels = difficulty.DifficultiesesParameters();
    // The loop indexes 0 to 49, so a shorter list has to end the test here.
    ASSERT_EQ(levels.size(), 50u);
    // Starting from 0 asks only for positive health at level 0. After that, a level following one
    // with 1000 health needs more than 970.
    float lastHp = 0;
    for (int level = 0; level < 50; ++level) {
        const auto d = levels[level];
        // Position and level number must agree: the row at index 12 is level 12.
        EXPECT_EQ(d.Level, level);
        EXPECT_FALSE(d.EnemiesTeamsIds.empty()) << level;
        EXPECT_TRUE(d.BossTeamId.has_value()) << level;
        EXPECT_GT(d.BossRageAmount, 0) << level;
        EXPECT_GT(d.EnemyDamage, 0) << level;
        // Strength rises, with at most a small breather at the start of an area.
        EXPECT_GT(d.EnemyHealthPoints, lastHp * 0.97f) << level;
        lastHp = d.EnemyHealthPoints;
        EXPECT_GT(service.GetCurrencyByLevel(game::model::CurrencyType::Soft, level), 0);
        EXPECT_GT(service.GetCurrencyByLevel(game::model::CurrencyType::Energy, level), 0);
        // The flag has to make a difference at each level, with the value for false strictly below
        // the one for true.
        EXPECT_LT(service.GetDamageDependenceOfCoins(level, false), service.GetDamageDependenceOfCoins(level, true));
    }
    // The energy values live in row 0 only.
    for (const char* global : {"Full_Energy", "Refill_Energy", "Refill_ETime", "NoEnergyRestore"}) {
        const auto cells = data->GetParametersWithTag(global);
        // Empty fields give no cells, so a single cell means the other rows leave this column
        // blank. It also guards the access to cells[0].
        ASSERT_EQ(cells.size(), 1u) << global;
        EXPECT_TRUE(cells[0]->ContainTag("0")) << global;
    }
    EXPECT_EQ(service.GetFullEnergyAmount(), 50);
    EXPECT_EQ(service.GetRefillEnergyAmount(), 5);
    EXPECT_EQ(service.GetRefillEnergyTime(), 10);
    EXPECT_EQ(service.GetRewardedRefillEnergyAmount(), 50);
}

TEST_F(ShippedTables, CostsRise) {
    const auto& levels = progress.LevelsProgressParameters();
    ASSERT_EQ(levels.size(), 100u);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Levels count from 1, so index 0 holds level 1 and index 99 holds level 100, without
        // gaps.
        EXPECT_EQ(levels[i].ProgressValue, static_cast<int>(i) + 1);
        if (i > 0) {
            EXPECT_GT(levels[i].Price, levels[i - 1].Price);
        }
    }
    const auto& tiers = progress.TiersProgressParameters();
    ASSERT_EQ(tiers.size(), 5u);
    // Starts at 1 because each price is compared with the one before; equal prices fail.
    for (std::size_t i = 1; i < tiers.size(); ++i) EXPECT_GT(tiers[i].Price, tiers[i - 1].Price);
}

}  // namespace
