#pragma once
#include <string_view>

// Every log text the battle flow writes, in one place. Texts with {} take fmt arguments.
namespace game::battle::flow_log_texts {

inline constexpr std::string_view kBossIsComing = "BOSS IS COMING";
inline constexpr std::string_view kWaveWon = "Wave won: level {} wave {}{}";
inline constexpr std::string_view kWaveLost = "Wave lost: level {} wave {}{}";
inline constexpr std::string_view kBossWaveSuffix = " (boss)";
inline constexpr std::string_view kBossWaveStarts = "Boss wave comes: level {} wave {}";
inline constexpr std::string_view kSceneryBuilt = "Scenery: area '{}', {} of {} chunks on show";

}  // namespace game::battle::flow_log_texts
