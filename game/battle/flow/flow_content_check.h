#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace game::battle {

// One row of the difficulty table as the battle flow sees it: the level and its "Boss_Rage".
struct BossRageRow {
    std::int32_t level = 0;
    float bossRage = 0;
};

// The battle flow's content: the game configuration's "battleConfig" and "battleMovementConfig",
// the boss rage configuration and its bar template, and (when rows are given) a "Boss_Rage" above
// zero on every level, since a level without one would bring its boss after every wave. One line
// per problem, "file: /json/pointer: problem" or "Difficulty/<level>/Boss_Rage: problem".
std::vector<std::string> CheckBattleFlowContent(const std::filesystem::path& dataRoot,
                                                const std::vector<BossRageRow>* rows);

}  // namespace game::battle
