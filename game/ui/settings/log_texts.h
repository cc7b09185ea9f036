#pragma once
#include <string_view>

// Every log text the settings screen writes, in one place. Texts with {} take fmt arguments.
namespace game::ui::settings_log_texts {

inline constexpr std::string_view kOpenLink = "Open link {}";
inline constexpr std::string_view kRefusedLink = "Settings: link \"{}\" is not an http or https address; not opened";
inline constexpr std::string_view kSettingsTypeOutOfRange = "Settings: argument out of range: {} {}";

}  // namespace game::ui::settings_log_texts
