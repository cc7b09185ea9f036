#pragma once
#include <string_view>

// Every log text the platform code writes, in one place. Texts with {} take fmt arguments.
namespace engine::platform::log_texts {

inline constexpr std::string_view kRefusedLink = "Refused to open a link that is not a plain http or https address";
inline constexpr std::string_view kCannotStartLinkOpener = "Cannot start {} to open a link: {}";

}  // namespace engine::platform::log_texts
