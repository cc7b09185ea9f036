/*
 * Turns a "width x height" text into two checked numbers, or nothing if either half fails.
 */
#include "engine/window/window_options.h"

#include <charconv>

namespace engine::window {

std::optional<WindowSize> ParseWindowSize(std::string_view text) {
    auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    auto number = [](std::string_view s) -> std::optional<int> {
        int v = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The whole half must be digits: "540x960x2" splits at the first x, and "960x2" fails for
        // its leftover characters.
        if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
        if (v < 64 || v > 16384) return std::nullopt;
        return v;
    };
    auto w = number(text.substr(0, x));
    // For "540x" this is an empty view, not an exception, and number refuses it.
    auto h = number(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return WindowSize{*w, *h};
}

}  // namespace engine::window
