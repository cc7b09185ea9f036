/*
 * Runs the battle flow content check on the shipped data and on copies with one file broken, and
 * compares the full list of problems it returns. Because whole lists are compared, an extra,
 * missing or reordered message fails a test.
 */
#include "game/battle/flow/flow_content_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

const std::filesystem::path kShipped = REELBOUND_DATA_DIR;

// The shipped flow content, with one file replaced.
std::vector<std::string> CheckWith(const std::string& file, const std::string& text,
                                   const std::vector<game::battle::BossRageRow>* rows = nullptr) {
    // The files are copied to a temporary folder, so a broken version never touches the shipped
    // data.
    test_support::TempDir data;
    // The folders must exist first, since copy_file does not create them.
    std::filesystem::create_directories(data / "config");
    std::filesystem::create_directories(data / "templates/battle");
    for (const char* f : {"config/game_config.json", "config/boss_rage_config.json", "templates/battle/boss_rage_bar.json"})
        std::filesystem::copy_file(kShipped / f, data / f);
    // Written after the copy so that it replaces the shipped file. An empty name leaves the
    // content whole, which the test of the level rows relies on.
    if (!file.empty()) test_support::WriteFile(data / file, text);
    return game::battle::CheckBattleFlowContent(data.Path(), rows);
}

TEST(BattleFlowContent, TheShippedContentPasses) {
    EXPECT_EQ(game::battle::CheckBattleFlowContent(kShipped, nullptr), std::vector<std::string>{});
}

TEST(BattleFlowContent, EveryProblemIsNamedByFileAndField) {
    struct Case {
        const char* name;
        std::string file;
        std::string text;
        std::vector<std::string> problems;
    };
    // A complete movement section, so that the missing pause is the only problem in its case.
    const std::string movement =
        R"("battleMovementConfig": {"playerMoveDistance": [0, 0, 6], "playerMoveDuration": 2,
           "enemyMoveDistance": [0, 0, 4], "enemyMoveDuration": 1.5, "distanceBetweenTeams": [0, 0, 5]})";
    // Each section reports its first problem only: in the first case the other pauses are missing
    // too, yet just the negative comboDelay is named for battleConfig.
    const Case cases[] = {
        {"both sections broken, both reported", "config/game_config.json",
         R"({"battleConfig": {"comboDelay": -1}, "battleMovementConfig": {"playerMoveDistance": 3}})",
         {"config/game_config.json: /battleConfig/comboDelay: must not be negative, found -1",
          "config/game_config.json: /battleMovementConfig/playerMoveDistance: expected [x, y, z], found 3"}},
        {"a missing pause", "config/game_config.json",
         R"({"battleConfig": {"comboDelay": 0.4, "aiTeamSpawnDelay": 1, "aiTeamTurnDelay": 1, "aiDeathDelay": 1,
             "victoryDelay": 1}, )" + movement + "}",
         {"config/game_config.json: /battleConfig/defeatDelay: required field is missing"}},
        {"a bar template that is not there", "config/boss_rage_config.json",
         R"({"bossRageBarTemplate": "templates/battle/nothing.json"})",
         {"config/boss_rage_config.json: /bossRageBarTemplate: no template file templates/battle/nothing.json"}},
        {"no bar template named", "config/boss_rage_config.json", R"({})",
         {"config/boss_rage_config.json: /bossRageBarTemplate: required field is missing"}},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckWith(c.file, c.text), c.problems) << c.name;
}

TEST(BattleFlowContent, EveryLevelNeedsABossRageAboveZero) {
    // Levels 0 and 3 pass, as even 0.5 is above zero. Levels 1 and 2 are named by their level
    // number.
    const std::vector<game::battle::BossRageRow> rows{{0, 320}, {1, 0}, {2, -5}, {3, 0.5f}};
    EXPECT_EQ(CheckWith("", "", &rows), (std::vector<std::string>{"Difficulty/1/Boss_Rage: must be above 0, found 0",
                                                                   "Difficulty/2/Boss_Rage: must be above 0, found -5"}));
}

}  // namespace
