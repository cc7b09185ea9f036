#pragma once
#include <filesystem>
#include <string>

#include "game/shell/game_options.h"
#include "support/loopback_sockets.h"

namespace game::shell::test_options {

// A seeded, headless, virtual-time run whose network reaches nothing past this machine.
inline GameOptions Headless(const std::filesystem::path& saves) {
    GameOptions options;
    options.headless = true;
    options.fast = true;
    options.acceptPrivacy = true;
    options.dataDir = saves;
    options.logToFile = false;
    options.seed = 7;
    options.statusUrl = "http://127.0.0.1:" + std::to_string(test_support::ClosedLoopbackPort()) + "/";
    options.sdkOrigin = "http://127.0.0.1:" + std::to_string(test_support::ClosedLoopbackPort());
    return options;
}

}  // namespace game::shell::test_options
