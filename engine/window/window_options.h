#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine::window {

struct WindowOptions {
    int width = 540;  // portrait by default: the game is designed at 540 x 960
    int height = 960;
    bool fullscreen = false;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    bool softwareRenderer = false;  // the identical-pixels path for screenshots
    std::string title = "Reelbound";
};

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// "540x960" (also with an upper-case X); nullopt for anything else, or sizes outside 64..16384.
std::optional<WindowSize> ParseWindowSize(std::string_view text);

}  // namespace engine::window
