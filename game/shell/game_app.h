#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/input_script.h"
#include "game/shell/game_driver.h"
#include "game/shell/game_options.h"

namespace engine::platform {
class QuitSignalWatcher;
}
namespace engine::scene {
class ComponentRegistry;
class SceneOperation;
}

namespace game::shell {

class AutoPlay;
class EventLog;
class OpenScreenDriver;
class RunStats;

// Every component type the game's data files name: the front end's and the game's own.
void RegisterGameComponents(engine::scene::ComponentRegistry& registry);

// The composition root: the platform, the project-wide container with its installers, the
// first scene, and the main loop until a quit. Run takes these steps in order:
//
//   BuildPlatform:  clock, storage, randomness, registries, the front end (a window, or headless),
//                   web client, templates, assets
//   BindProject:    the project container: the platform's instances, then the installers in the
//                   order the services must exist (services, table data, configurations)
//   StartProject:   the container started and ticking, the ad overlay made, the Bootstrap scene loading
//   RunFrames:      until a regular quit (window closed, --quit-after-start or -ms, a screenshot taken,
//                   SIGINT, SIGTERM, an input script's quit, a driver's end), a failed start-up
//                   (headless: also one that never arrives), or a refused privacy notice
//   FinishScreenshot, QuitRegularly: the screenshot's layout file; the quit signal, the SDK's
//                   requests and delayed writes settled, then storage saved; then ShutDown
//                   disposes the containers
class GameApp {
public:
    static constexpr double kSdkQuitWaitSeconds = 2.0;
    // The developers' overlay draws after every layer of the game.
    static constexpr int kDebugUiLayerOrder = 1000;

    GameApp(GameOptions options, std::ostream& out, std::ostream& err);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Runs the game to its end; the process's exit status.
    int Run();

    // After Run: the game time (ms) at which GameStartSignal fired, when it did.
    std::optional<std::int64_t> GameStartMs() const;
    // After Run: the game time (ms) of the last frame that ran.
    std::optional<std::int64_t> EndGameMs() const { return _endGameMs; }

    // Before Run: a driver attached to the project for the whole run (it outlives Run).
    void AddDriver(IGameDriver& driver) { _drivers.push_back(&driver); }

private:
    struct Parts;
    struct SessionBefore;

    void StartLogging(const std::filesystem::path& dataDir) const;
    static void CopyStartingSave(const std::filesystem::path& dataDir, const std::filesystem::path& recordFile);
    void BuildPlatform(const std::filesystem::path& dataDir);
    void BindProject();
    // In a window: the tuning panel on the developers' overlay, opened and closed with F1.
    void AddTuningPanel();
    engine::scene::SceneOperation StartProject();
    int RunFrames(engine::scene::SceneOperation& firstScene, const SessionBefore& sessionBefore,
                  engine::platform::QuitSignalWatcher& quitWatcher);
    // A script's screenshot line: the next frame's picture, its layout and a copy of the store as
    // saved at that frame, all beside the file; the run goes on.
    void TakeCheckpoint(const std::filesystem::path& file);
    int FinishScreenshot(int exitStatus);
    int QuitRegularly(int exitStatus);
    // The SDK's quit hook: requests in flight get at most kSdkQuitWaitSeconds, then the delayed
    // writes still waiting run.
    void SettleSdk();
    void ShutDown();

    GameOptions _options;
    std::ostream& _out;
    std::ostream& _err;
    std::unique_ptr<Parts> _parts;
    std::optional<std::int64_t> _gameStartMs;
    std::optional<std::int64_t> _endGameMs;
    std::vector<std::string> _failedCheckpoints;
    std::vector<IGameDriver*> _drivers;
    std::optional<engine::input::InputScript> _script;
    std::unique_ptr<AutoPlay> _autoPlay;
    std::unique_ptr<EventLog> _eventLog;
    std::unique_ptr<OpenScreenDriver> _openScreen;
    std::unique_ptr<RunStats> _runStats;
};

}  // namespace game::shell
