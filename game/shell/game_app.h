#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "game/shell/game_options.h"

namespace game::shell {

// The composition root: the platform, the project-wide container with its installers, the
// first scene, and the main loop until a quit.
//
//   start:  platform -> project container (services, table data, configurations) -> Bootstrap
//           scene -> frames ...
//   frames: until a regular quit (window closed, --quit-after-start, a screenshot taken, SIGINT,
//           SIGTERM), a failed start-up, or a refused privacy notice
//   regular quit: the quit signal, then storage saved, then the containers disposed
class GameApp {
public:
    GameApp(GameOptions options, std::ostream& out, std::ostream& err);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Runs the game to its end; the process's exit status.
    int Run();

    // After Run: the game time (ms) at which GameStartSignal fired, when it did.
    std::optional<std::int64_t> GameStartMs() const;

private:
    struct Parts;
    GameOptions _options;
    std::ostream& _out;
    std::ostream& _err;
    std::unique_ptr<Parts> _parts;
    std::optional<std::int64_t> _gameStartMs;
};

}  // namespace game::shell
