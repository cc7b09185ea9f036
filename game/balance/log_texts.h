#pragma once
#include <string_view>

// Every log text the balance code writes, in one place. Texts with {} take fmt arguments.
// Table problems are not here: they are TableIssue texts, shared with the table check's report.
namespace game::balance::log_texts {

inline constexpr std::string_view kPastLastDifficultyRow =
    "Level {} is past the last Difficulty row; level {} is played from now on";

}  // namespace game::balance::log_texts
