#pragma once
#include <string_view>

// Every log text the battle's teams and their entries write. Texts with {} take fmt arguments.
namespace game::battle::team_log_texts {

inline constexpr std::string_view kFormationPointsLessUnits = "Formation points less units";
inline constexpr std::string_view kUnknownEnemyTeam =
    "No enemy team '{}' in the enemy tables: the saved team is dropped and another drawn";
inline constexpr std::string_view kNoEnemyTeam = "No enemy team for level {} (boss stage {}): the wave has no enemies";
inline constexpr std::string_view kForeignUnitTeam = "A team entry was handed a unit team it cannot field: it is ignored";

}  // namespace game::battle::team_log_texts
