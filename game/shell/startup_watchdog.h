#pragma once
#include <optional>
#include <string>

#include "engine/signals/connection.h"
#include "engine/signals/signal_bus.h"

namespace game::shell {

// Ends a headless start that never arrives. Start-up waits on purpose only for its minimums (the
// splash, then the loading screen); after the last of them the game should start within moments.
// A start still short of GameStartSignal kGraceSeconds of game time after that minimum ended says
// which step it was waiting for, so a run without a window cannot hang unnoticed.
//
//   bootstrap: splash minimum, network test, SDK, privacy notice, Main scene
//        |  AppBootstrappedSignal (the loading minimum starts)
//   battle: Battle scene, loading minimum
//        |  GameStartSignal
//   started: nothing more to watch
class StartupWatchdog {
public:
    static constexpr double kGraceSeconds = 30;

    // Minimums in seconds of game time; `now` is the game time the start begins at.
    StartupWatchdog(engine::signals::SignalBus& bus, double now, double splashMinimum, double loadingMinimum);
    // The game's own minimums.
    StartupWatchdog(engine::signals::SignalBus& bus, double now);

    // Each frame, with the game time: what the start was waiting for, once it is overdue.
    std::optional<std::string> Check(double now);
    // Time that does not belong to start-up (a prompt on the terminal) is not held against it:
    // the current step's deadline counts from now.
    void Restart(double now);

private:
    enum class Step { Bootstrap, Battle, Started };
    double Deadline() const;

    Step _step = Step::Bootstrap;
    double _stepStart;
    double _splashMinimum;
    double _loadingMinimum;
    engine::signals::Connection _bootstrapped, _started;
};

}  // namespace game::shell
