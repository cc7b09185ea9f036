/*
 * Checks the validator that reports mistakes in the Rewards table as lines made of table, row,
 * column and problem. Problems adds the given rows to the small fixture tables, builds a data
 * service from them and returns the validator's lines. One test feeds it a sound table, a
 * parameterised one looks for one expected line per case, and the last runs the content check over
 * the shipped data and accepts no issue.
 */
#include "game/economy/rewards/rewards_validation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../balance/balance_fixture.h"
#include "game/balance/base_data_service_installer.h"
#include "engine/data/document.h"
#include "rewards_world.h"

namespace {

using game::economy::RewardsConfig;
using game::economy::ValidateRewards;

// The small tables with a Rewards table of these rows added; level 0 names "R_0".
std::vector<std::string> Problems(const std::string& rows) {
    auto files = test_balance::ReadTables(test_balance::kTablesFixtures / "small");
    // Components takes several ids separated by "|", and Max is exclusive, so 100,101 stands for
    // exactly 100.
    files.push_back({"Rewards", "ID,Type,View,Components,Min,Max\n" + rows});
    test_balance::BalanceTables tables(test_balance::kTablesFixtures / "small");
    // The list is moved from here, so files must not be read after this line.
    const auto data = test_balance::ServiceOf(std::move(files));
    const auto items = game::economy::ItemsConfig::FromRecord(
        engine::data::Document::Parse(test_rewards::kItemsConfig, "items").Root());
    // This config has rows of its own, among them R_0 and a row that contains itself. The added
    // table is what gets judged: the sound table yields no error for the loop, and a table without
    // R_0 is reported even though the config has that row.
    const RewardsConfig config =
        RewardsConfig::FromRecord(engine::data::Document::Parse(test_rewards::kRewardsConfig, "rewards").Root());
    return ValidateRewards(*data, config, tables.difficulty, &items);
}

// R_0 has to be present because level 0 names it. It reaches both item rows, directly or through
// R_Card, so a sound table covers a bundle, a random row and two items.
const std::string kGood =
    "R_Coins,ItemReward,,soft,100,101\n"
    "R_Hero,ItemReward,,card_Hero,1,3\n"
    "R_Card,RandomReward,,R_Hero|R_Coins,0,0\n"
    "R_0,ComplexReward,,R_Coins|R_Card,0,0\n";

// rfind with position 0 looks at the start of the line alone, so the check means "begins with
// warning: ". Anything else in the list is an error and fails the test.
TEST(RewardsValidation, ASoundTableHasNoError) {
    // The small tables' levels 1 and 2 name no reward: warnings only.
    for (const auto& line : Problems(kGood)) EXPECT_EQ(line.rfind("warning: ", 0), 0u) << line;
}

struct BrokenCase {
    const char* name;
    std::string rows;
    std::string problem;  // one of the lines
};

class RewardsValidationBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(RewardsValidationBroken, NamesTheTableRowAndColumn) {
    const auto& c = GetParam();
    const auto problems = Problems(c.rows);
    // One mistake can lead to several lines, so the expected text is looked for in all of them
    // joined, and a failure prints the whole list.
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    EXPECT_NE(all.find(c.problem), std::string::npos) << all;
}

// Most cases append a faulty row to the sound table. In Cycle, R_A names R_B and R_B names R_A, so
// the loop has to be found across two rows, not just in a row that names itself.
// LevelRewardMatchesNoRow leaves R_0 out instead, and LevelWithoutReward takes the sound table as
// it is and looks for its warning.
INSTANTIATE_TEST_SUITE_P(
    Rewards, RewardsValidationBroken,
    ::testing::Values(
        BrokenCase{"BadType", kGood + "R_X,BundleReward,,R_Coins,0,0\n", "Rewards/R_X/Type: no kind of reward"},
        BrokenCase{"UnknownComponent", kGood + "R_Y,ComplexReward,,R_Coins|R_Nope,0,0\n",
                   "Rewards/R_Y/Components: no row has the id \"R_Nope\""},
        BrokenCase{"Cycle", kGood + "R_A,ComplexReward,,R_B,0,0\nR_B,RandomReward,,R_A|R_Coins,0,0\n",
                   "Rewards/R_A/Components: the row contains itself"},
        BrokenCase{"MissingItem", kGood + "R_Z,ItemReward,,card_Nobody,1,2\n",
                   "Rewards/R_Z/Components: no item has the id \"card_Nobody\""},
        BrokenCase{"EmptyBundle", kGood + "R_E,ComplexReward,,,0,0\n", "Rewards/R_E/Components: the bundle is empty"},
        BrokenCase{"MaxBelowMin", kGood + "R_M,ItemReward,,soft,5,2\n", "Rewards/R_M/Max: Max (exclusive) is below Min"},
        BrokenCase{"NegativeMin", kGood + "R_N,ItemReward,,soft,-1,2\n", "Rewards/R_N/Min: the amount is below 0"},
        BrokenCase{"MaxNotANumber", kGood + "R_Q,ItemReward,,soft,1,many\n", "Rewards/R_Q/Max:"},
        BrokenCase{"CurrencyRowWithoutCurrency", kGood + "R_C,CurrencyReward,,Gold,1,2\n",
                   "Rewards/R_C/Components: no currency is called \"Gold\""},
        BrokenCase{"LevelRewardMatchesNoRow", "R_Coins,ItemReward,,soft,100,101\n",
                   "Difficulty/0/Reward: no row of Rewards has the id \"R_0\""},
        BrokenCase{"RepeatedId", kGood + "R_0,RandomReward,,R_Coins,0,0\n", "Rewards/R_0/ID: more than one row has this id"},
        BrokenCase{"LevelWithoutReward", kGood, "warning: Difficulty/1/Reward: the level names no reward"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RewardsValidation, TheShippedTablesPass) {
    // The lambda puts the data directory in front of each reference in the sockets file, so the
    // test does not depend on the working directory.
    const auto installer = game::balance::BaseDataServiceInstaller::Load(
        std::filesystem::path(REELBOUND_DATA_DIR) / "config" / "data_sockets.json",
        [](std::string_view reference) { return std::filesystem::path(REELBOUND_DATA_DIR) / reference; });
    const game::balance::BaseDataService data(installer.GetSockets());
    // In Collect mode the issues gather in this object, and the loop at the end turns each one
    // into a failure, so a single run shows them all.
    game::balance::TableDiagnostics diagnostics(game::balance::TableDiagnostics::Mode::Collect);
    auto difficulty = game::balance::DifficultyConfig::LoadFromFile(std::filesystem::path(REELBOUND_DATA_DIR) /
                                                                    "config" / "difficulty_config.json");
    // The check below is given this difficulty object, so it has to be filled from the tables
    // first.
    difficulty.Construct(data, diagnostics);
    game::economy::CheckRewardsContent(std::filesystem::path(REELBOUND_DATA_DIR) / "config", data, difficulty,
                                       diagnostics);
    for (const auto& issue : diagnostics.Issues()) ADD_FAILURE() << issue.Describe();
}

}  // namespace
