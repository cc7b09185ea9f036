/*
 * Holds the format strings of feedback log messages; arguments fill the {} places in order.
 */
#pragma once
#include <string_view>

namespace game::ui::feedback::log_texts {

inline constexpr std::string_view kProgressBarMissing = "Unit '{}' ProgressBar not exist!";
inline constexpr std::string_view kViewTemplateBroken = "Feedback view template {} has no {}: nothing is drawn for it";

}  // namespace game::ui::feedback::log_texts
