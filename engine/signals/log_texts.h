#pragma once
#include <string_view>

// Every log text the signal bus writes, in one place. Texts with {} take fmt arguments.
namespace engine::signals::log_texts {

inline constexpr std::string_view kNoSubscriber = "Fired signal {} without one subscriber";

}  // namespace engine::signals::log_texts
