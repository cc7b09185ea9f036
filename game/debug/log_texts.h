#pragma once
#include <string_view>

// Every log text the debug tools write, in one place. Texts with {} take fmt arguments.
namespace game::debug::log_texts {

inline constexpr std::string_view kTuningApplied = "Tuning: the stored edits under {} apply over the shipped values: {}";
inline constexpr std::string_view kTuningReset = "Tuning: reset to the shipped values; {} dropped";
inline constexpr std::string_view kTuningExported = "Tuning: wrote {}";
inline constexpr std::string_view kTuningExportFailed = "Tuning: cannot export: {}";
inline constexpr std::string_view kTuningNotText = "expected a TEXT, found the {} {}";

}  // namespace game::debug::log_texts
