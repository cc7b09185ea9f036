#include "game/shell/app_session_service.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/loop/clock.h"
#include "engine/signals/signal_bus.h"
#include "engine/storage/preferences.h"
#include "game/shell/signals/app_state_signals.h"

using game::shell::AppSessionService;
using Services::AppState::Signals::AppQuitSignal;

namespace {

struct SessionFixture : ::testing::Test {
    SessionFixture() { bus.DeclareSignalOptional<AppQuitSignal>(); }
    engine::signals::SignalBus bus;
    engine::storage::MemoryPreferences preferences;
    engine::loop::ManualWallClock clock{1'767'225'600'123};
};

}  // namespace

TEST_F(SessionFixture, FirstLaunchCountsOneAndEachLaunchAddsOne) {
    EXPECT_FALSE(preferences.HasKey("APP_SESSION/NUMBER"));
    {
        AppSessionService first(bus, preferences, clock);
        EXPECT_EQ(first.GetSessionNumber(), 0);
        first.Bootstrap();
        EXPECT_EQ(first.GetSessionNumber(), 1);
        EXPECT_EQ(preferences.GetInt("APP_SESSION/NUMBER"), 1);
    }
    AppSessionService second(bus, preferences, clock);
    second.Bootstrap();
    EXPECT_EQ(second.GetSessionNumber(), 2);
}

TEST_F(SessionFixture, TheIncrementWaitsForTheNextSave) {
    AppSessionService session(bus, preferences, clock);
    session.Bootstrap();
    EXPECT_EQ(preferences.SaveCount(), 0);
}

TEST_F(SessionFixture, QuitStoresDecimalMillisecondsAndTheNextLaunchReadsTheSameInstant) {
    {
        AppSessionService session(bus, preferences, clock);
        session.Bootstrap();
        bus.Fire(AppQuitSignal{});
    }
    EXPECT_EQ(preferences.GetString("APP_SESSION/TIME_ON_QUIT"), "1767225600123");

    clock.AdvanceMs(86'400'000);
    AppSessionService next(bus, preferences, clock);
    next.Bootstrap();
    EXPECT_EQ(next.GetLastSessionQuitTime(), engine::loop::ToLocalTime(1'767'225'600'123));
}

TEST_F(SessionFixture, QuitBeforeBootstrapIsNotRecorded) {
    AppSessionService session(bus, preferences, clock);
    bus.Fire(AppQuitSignal{});
    EXPECT_FALSE(preferences.HasKey("APP_SESSION/TIME_ON_QUIT"));
}

TEST_F(SessionFixture, LastQuitTimeWithNothingStoredIsNow) {
    AppSessionService session(bus, preferences, clock);
    EXPECT_EQ(session.GetLastSessionQuitTime(), engine::loop::ToLocalTime(clock.NowUnixMs()));
    preferences.SetString("APP_SESSION/TIME_ON_QUIT", "");
    EXPECT_EQ(session.GetLastSessionQuitTime(), engine::loop::ToLocalTime(clock.NowUnixMs()));
}

TEST_F(SessionFixture, LastQuitTimeThatIsNotADecimalIntegerIsAFormatError) {
    AppSessionService session(bus, preferences, clock);
    for (const char* text : {"12abc", "abc", "1.5", " 12"}) {
        preferences.SetString("APP_SESSION/TIME_ON_QUIT", text);
        EXPECT_THROW(session.GetLastSessionQuitTime(), std::invalid_argument) << text;
    }
}
