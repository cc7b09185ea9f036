#pragma once
#include <string_view>

// Every log text the game's services write, in one place. Texts with {} take fmt arguments.
namespace game::services::log_texts {

// A field of a configuration that the maker's libraries read: the reader's error, then the fallback.
inline constexpr std::string_view kConfigFieldDefaulted = "{}; the default is used";
inline constexpr std::string_view kConfigFieldIgnored = "{}; ignored";
inline constexpr std::string_view kRemoteConfigFailed = "Remote config: {}; the built-in defaults are used";
inline constexpr std::string_view kRemoteConfigDefaultsUnreadable = "Remote config defaults: {}";

}  // namespace game::services::log_texts
