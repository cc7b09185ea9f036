#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/log/log.h"

namespace game::shell {

// How one run of the game is set up (the command line, or a test).
struct GameOptions {
    bool headless = false;
    bool fast = false;  // virtual time as fast as the machine goes
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::uint64_t> seed;
    bool quitAfterStart = false;
    bool acceptPrivacy = false;
    std::optional<std::string> statusUrl;
    engine::log::Level logLevel = engine::log::Level::Info;
    std::filesystem::path dataRoot = REELBOUND_DATA_DIR;  // the shipped data
    bool logToFile = true;
};

// Exit statuses of a run.
enum ExitStatus : int {
    kExitOk = 0,
    kExitStartupFailed = 1,
    kExitPrivacyNotConfirmed = 3,
};

}  // namespace game::shell
