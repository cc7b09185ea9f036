#pragma once
#include <string_view>

// Every log text the window code writes, in one place. Texts with {} take fmt arguments.
namespace engine::window::log_texts {

inline constexpr std::string_view kRefusedLink = "Refused to open a link that is not a web address: {}";
inline constexpr std::string_view kCannotOpenLink = "Cannot open {}: {}";
inline constexpr std::string_view kCannotOpenWindow = "Cannot open the window: {}";
inline constexpr std::string_view kCannotCreateRenderer = "Cannot create a renderer: {}";
// The last {} is " (vsync)" or nothing.
inline constexpr std::string_view kWindowOpened = "Window {}x{} on {} with the {} renderer{}";

}  // namespace engine::window::log_texts
