/*
 * Holds the format strings for the log lines written while hint views are registered and shown;
 * each {} is filled in order by the arguments of the log call.
 */
#pragma once
#include <string_view>

namespace game::ui::tutorials::log_texts {

inline constexpr std::string_view kNoTypeData = "Config not contains data with {} type";
inline constexpr std::string_view kNoStepData = "Tutorial data not contains step {}";
// The first {} takes the hint id, the second the step name, such as Spin1.
inline constexpr std::string_view kNoHintView = "Tutorial hint view {} is not created: {} is not shown";
inline constexpr std::string_view kNoDescription =
    "Table \"Tutorials\" has no \"Description\" row for {}: the hint shows without text";
inline constexpr std::string_view kHintSkipped = "Tutorial hint view {} is skipped: {}";
inline constexpr std::string_view kHintTemplateBroken = "Tutorial hint template {} has no TutorialView";

}  // namespace game::ui::tutorials::log_texts
