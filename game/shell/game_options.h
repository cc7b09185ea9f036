#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/log/log.h"
#include "engine/platform/data_folder.h"
#include "engine/window/window_options.h"

namespace engine::storage {
class MemoryPreferences;
}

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
    // Replaces the origins of both SDK services (remote config and collector).
    std::optional<std::string> sdkOrigin;
    // A debug aid: once the game has started, the rewarded ad plays (its overlay on screen).
    bool showAd = false;
    engine::log::Level logLevel = engine::log::Level::Info;
    std::filesystem::path dataRoot = engine::platform::ShippedDataFolder();  // the shipped data
    bool logToFile = true;

    // The window (ignored headless).
    engine::window::WindowSize windowSize{540, 960};
    bool fullscreen = false;
    // Non-empty: once screenshotAfterMs of game time have passed, the next frame is saved here at
    // 540 x 960, with a description of the interface next to it, and the game quits regularly.
    std::filesystem::path screenshot;
    double screenshotAfterMs = 0;

    // Test drivers. A script of timed actions played through the input (frame lengths included
    // when it is a recording); a file the player's actions and every frame's length are recorded
    // to, with a copy of the starting save beside it (FILE.save/); auto-spin kept on and result
    // screens closing themselves; the run's event log written to a file.
    std::filesystem::path inputScript;
    std::filesystem::path recordFile;
    bool autoPlay = false;
    std::filesystem::path eventLogFile;
    // NAME[:ARGS] of a screen opened over the battle once the game has started (see open_screen.h).
    std::string openScreen;
    // Soaks: a regular quit once this much game time has passed (0: never); the counts a long run
    // must not grow written to a file every game minute and at the end (see run_stats.h).
    std::int64_t quitAfterMs = 0;
    std::filesystem::path statsFile;

    // The simulator's: saved values kept in this store instead of the data folder's file; no
    // web request leaves the process and the network reads as absent; virtual frames of this
    // length in seconds (0: the loop's target rate).
    std::shared_ptr<engine::storage::MemoryPreferences> memoryStorage;
    bool offline = false;
    double frameSeconds = 0;
    // false: frames are not drawn (headless runs only; clicks then hit nothing).
    bool draw = true;
};

// Exit statuses of the program (the README lists them for players and tools).
enum ExitStatus : int {
    kExitOk = 0,
    kExitStartupFailed = 1,  // any failure that is not one of those below
    kExitBadArguments = 2,   // the command line could not be parsed; the usage error is printed
    kExitPrivacyNotConfirmed = 3,
    kExitScreenshotFailed = 4,
    kExitContentErrors = 5,       // the shipped data cannot be used: at start-up, or found by check-tables
    kExitSimulationStalled = 6,   // a simulated run that stopped making progress
};

}  // namespace game::shell
