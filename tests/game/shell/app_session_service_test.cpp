/*
 * Checks how the launch count and the last quit time travel through the stored preferences.
 * Bootstrap reads the count and writes it back one higher; the quit signal writes the clock's time
 * as text, which GetLastSessionQuitTime of a later service turns into local time. A new launch is
 * played by building another service on the fixture's same bus, preferences and clock. A stored
 * value of an unusable type or size moves to a key ending in .unreadable, while quit text that is
 * no decimal integer throws.
 */
#include "game/shell/app_session_service.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/log/log.h"
#include "engine/loop/clock.h"
#include "engine/signals/signal_bus.h"
#include "engine/storage/preferences.h"
#include "engine/storage/stored_values.h"
#include "game/shell/signals/app_state_signals.h"

using game::shell::AppSessionService;
using Services::AppState::Signals::AppQuitSignal;

namespace {

struct SessionFixture : ::testing::Test {
    SessionFixture() { bus.DeclareSignalOptional<AppQuitSignal>(); }
    engine::signals::SignalBus bus;
    engine::storage::MemoryPreferences preferences;
    // The last three digits are not zero, so a quit time cut to whole seconds would fail the
    // comparisons below.
    engine::loop::ManualWallClock clock{1'767'225'600'123};
};

}  // namespace

TEST_F(SessionFixture, FirstLaunchCountsOneAndEachLaunchAddsOne) {
    EXPECT_FALSE(preferences.HasKey("APP_SESSION/NUMBER"));
    {
        // The scope ends the first service before the second is built, so the second can learn the
        // count from the preferences alone.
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
    // Bootstrap sets the new count without asking the preferences to save, so the count is
    // readable at once but not yet saved.
    EXPECT_EQ(preferences.SaveCount(), 0);
}

TEST_F(SessionFixture, QuitStoresDecimalMillisecondsAndTheNextLaunchReadsTheSameInstant) {
    {
        AppSessionService session(bus, preferences, clock);
        session.Bootstrap();
        bus.Fire(AppQuitSignal{});
    }
    EXPECT_EQ(preferences.GetString("APP_SESSION/TIME_ON_QUIT"), "1767225600123");

    // A day passes, so falling back to the current time would give a different instant from the
    // stored one.
    clock.AdvanceMs(86'400'000);
    AppSessionService next(bus, preferences, clock);
    next.Bootstrap();
    EXPECT_EQ(next.GetLastSessionQuitTime(), engine::loop::ToLocalTime(1'767'225'600'123));
}

TEST_F(SessionFixture, QuitBeforeBootstrapIsNotRecorded) {
    AppSessionService session(bus, preferences, clock);
    // The signal is fired on a service that exists but has not been bootstrapped; recording starts
    // with Bootstrap, not with construction.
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
    // The whole text has to be a number: a parser that stops at the first bad character would take
    // 12 from "12abc", and one that skips leading blanks would accept " 12".
    for (const char* text : {"12abc", "abc", "1.5", " 12"}) {
        preferences.SetString("APP_SESSION/TIME_ON_QUIT", text);
        EXPECT_THROW(session.GetLastSessionQuitTime(), std::invalid_argument) << text;
    }
}

TEST_F(SessionFixture, TheCountStopsAtItsLargestValue) {
    preferences.SetInt("APP_SESSION/NUMBER", 2147483647);
    AppSessionService session(bus, preferences, clock);
    session.Bootstrap();
    EXPECT_EQ(session.GetSessionNumber(), 2147483647);
    // The largest count is still a valid one, so it stays under its own key; one more would pass
    // the 32-bit signed limit.
    EXPECT_FALSE(preferences.HasKey("APP_SESSION/NUMBER.unreadable"));
}

TEST_F(SessionFixture, AStoredCountOfTheWrongTypeOrSizeIsKeptAsideAndCountingStartsAgain) {
    // 4294967296 is 2^32 and would turn into 0 if cut to 32 bits; -3 has the right type but lies
    // below zero; "41" and 41.0 look like counts but are stored as text and as a float.
    const engine::storage::PrefValue stored[] = {std::int64_t{4294967296}, std::int64_t{-3}, std::string("41"), 41.0};
    for (const auto& value : stored) {
        engine::storage::MemoryPreferences prefs;
        // Picks the setter by the alternative's own type, so the store holds the value exactly as
        // typed in the array and the later comparison with Raw covers the type too.
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::string>) prefs.SetString("APP_SESSION/NUMBER", v);
                else if constexpr (std::is_same_v<V, std::int64_t>) prefs.SetInt("APP_SESSION/NUMBER", v);
                else prefs.SetFloat("APP_SESSION/NUMBER", v);
            },
            value);
        engine::log::Capture log;
        AppSessionService session(bus, prefs, clock);
        session.Bootstrap();
        // Counting restarts from zero, so the result is 1 and not 42 for the two values that look
        // like 41.
        EXPECT_EQ(session.GetSessionNumber(), 1) << engine::storage::Describe(value);
        EXPECT_EQ(prefs.Raw("APP_SESSION/NUMBER.unreadable"), value);
        EXPECT_TRUE(log.Contains(engine::log::Level::Error, "APP_SESSION/NUMBER")) << engine::storage::Describe(value);
    }
}

TEST_F(SessionFixture, AQuitTimeStoredAsANumberIsKeptAside) {
    preferences.SetInt("APP_SESSION/TIME_ON_QUIT", 1'767'225'600'123);
    AppSessionService session(bus, preferences, clock);
    // No Bootstrap runs here: the wrong type is dealt with even when the quit time is the first
    // thing asked for.
    EXPECT_EQ(session.GetLastSessionQuitTime(), engine::loop::ToLocalTime(clock.NowUnixMs()));
    EXPECT_EQ(preferences.GetInt("APP_SESSION/TIME_ON_QUIT.unreadable"), 1'767'225'600'123);
}
