/*
 * Follows start-up through two bus signals and compares the game time passed to Check with the
 * current step's deadline. The signal handlers only move the step on; Check does the timing, so it
 * has to be called regularly for an overdue start to be noticed. Once the step is Started, Check
 * returns nothing for good.
 */
#include "game/shell/startup_watchdog.h"

#include <fmt/format.h>

#include "game/shell/bootstrap_service.h"
#include "game/shell/game_service.h"
#include "game/shell/signals/app_bootstrapped_signal.h"
#include "game/shell/signals/game_signals.h"

namespace game::shell {

StartupWatchdog::StartupWatchdog(engine::signals::SignalBus& bus, double now, double splashMinimum,
                                 double loadingMinimum)
    : _stepStart(now), _splashMinimum(splashMinimum), _loadingMinimum(loadingMinimum) {
    _bootstrapped = bus.Connect<Services::Bootstrap::Signals::AppBootstrappedSignal>([this] {
        // Without this guard, a bootstrap signal arriving after the game start would put the watch
        // back into Battle and later report a start that succeeded.
        if (_step != Step::Bootstrap) return;
        _step = Step::Battle;
        _stepStart = -1;  // set by the next Check: signals carry no time
    });
    // Accepted from either earlier step, so a game start ends the watch even if no bootstrap
    // signal came.
    _started = bus.Connect<::Signals::GameStartSignal>([this] { _step = Step::Started; });
}

StartupWatchdog::StartupWatchdog(engine::signals::SignalBus& bus, double now)
    : StartupWatchdog(bus, now, BootstrapService::VIDEO_TASK_DURATION / 1000.0, GameService::MINIMUM_LOADING_MS / 1000.0) {}

double StartupWatchdog::Deadline() const {
    // With a step begun at 10 s and a 2 s minimum, the deadline is 10 + 2 + 30 = 42 s.
    return _stepStart + (_step == Step::Bootstrap ? _splashMinimum : _loadingMinimum) + kGraceSeconds;
}

std::optional<std::string> StartupWatchdog::Check(double now) {
    if (_step == Step::Started) return std::nullopt;
    // The step began during the frame before this one.
    if (_stepStart < 0) _stepStart = now;
    // Reaching the deadline exactly already counts as overdue.
    if (now < Deadline()) return std::nullopt;
    if (_step == Step::Bootstrap)
        return fmt::format("the game had not started {:.0f} s of game time after the {:.1f} s splash minimum: still "
                           "waiting for the bootstrap to finish (AppBootstrappedSignal: the network test, the SDK, the "
                           "privacy notice and the Main scene)",
                           kGraceSeconds, _splashMinimum);
    return fmt::format("the game had not started {:.0f} s of game time after the {:.1f} s loading minimum: still "
                       "waiting for the battle to load (GameStartSignal: the Battle scene, started by the Main scene's "
                       "GameService)",
                       kGraceSeconds, _loadingMinimum);
}

void StartupWatchdog::Restart(double now) {
    if (_step != Step::Started) _stepStart = now;
}

}  // namespace game::shell
