#pragma once
#include <string_view>

// Every log text the shared game helpers write, in one place. Texts with {} take fmt arguments.
namespace game::common::log_texts {

inline constexpr std::string_view kTimerCallbackFailed = "Timer ending at {} stopped: a callback failed: {}";

}  // namespace game::common::log_texts
