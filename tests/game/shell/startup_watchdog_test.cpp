#include "game/shell/startup_watchdog.h"

#include <gtest/gtest.h>

#include "engine/signals/signal_bus.h"
#include "game/shell/signals/app_bootstrapped_signal.h"
#include "game/shell/signals/game_signals.h"

namespace {

using game::shell::StartupWatchdog;

struct Bus {
    engine::signals::SignalBus bus;
    Bus() {
        bus.DeclareSignalOptional<Services::Bootstrap::Signals::AppBootstrappedSignal>();
        bus.DeclareSignalOptional<::Signals::GameStartSignal>();
    }
};

bool Names(const std::optional<std::string>& message, const char* what) {
    return message && message->find(what) != std::string::npos;
}

// Game time in seconds; minimums of 3 s (splash) and 1 s (loading), as the game has them.
TEST(StartupWatchdog, EachStepHasThirtySecondsAfterItsMinimumAndNamesWhatItWaitsFor) {
    {
        Bus b;
        StartupWatchdog watchdog(b.bus, 0.5, 3, 1);
        EXPECT_FALSE(watchdog.Check(33.4));
        EXPECT_TRUE(Names(watchdog.Check(33.5), "waiting for the bootstrap to finish (AppBootstrappedSignal"));
    }
    {
        Bus b;
        StartupWatchdog watchdog(b.bus, 0, 3, 1);
        EXPECT_FALSE(watchdog.Check(3.0));
        b.bus.Fire(Services::Bootstrap::Signals::AppBootstrappedSignal{});
        EXPECT_FALSE(watchdog.Check(3.5));  // the loading minimum counts from here
        EXPECT_FALSE(watchdog.Check(34.4));
        EXPECT_TRUE(Names(watchdog.Check(34.5), "waiting for the battle to load (GameStartSignal"));
        b.bus.Fire(::Signals::GameStartSignal{1, 1});
        EXPECT_FALSE(watchdog.Check(1000));
    }
    {
        // A prompt answered on the terminal at 200 s: the bootstrap's time counts from then.
        Bus b;
        StartupWatchdog watchdog(b.bus, 0, 3, 1);
        watchdog.Restart(200);
        EXPECT_FALSE(watchdog.Check(232.9));
        EXPECT_TRUE(watchdog.Check(233));
    }
}

}  // namespace
