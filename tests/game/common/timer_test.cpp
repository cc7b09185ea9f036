/*
 * Checks the timer in virtual time, where the clock moves only as frames of the main loop are run.
 * TimerWorld ties loop, clock and factory together and writes each callback into one text with its
 * time, so a whole schedule is compared as a single string. The table of cases covers starting,
 * stopping and pausing at chosen moments. The tests after it cover remaining time, flags,
 * ownership, failing callbacks and scoped subscriptions. A timer wakes once a second to tick and
 * look at its end, which explains most of the expected times.
 */
#include "game/common/timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/loop/loop_wall_clock.h"
#include "engine/loop/main_loop.h"

namespace {

using game::common::ITimer;
using game::common::Timer;
using game::common::TimerFactory;

// The tests give their times as offsets from this instant, and the recorded events subtract it
// again.
constexpr std::int64_t kStart = 1'780'000'000'000;
// Frames of a quarter second are exact in binary, so a one-second wait ends on a whole second.
constexpr double kFrame = 0.25;

struct TimerWorld {
    // The loop comes first because the clock and the factory are built on it, and members are
    // initialised in the order they are declared.
    engine::loop::MainLoop loop;
    engine::loop::LoopWallClock clock{loop, kStart};
    TimerFactory factory{clock, loop};
    std::string events;

    std::int64_t Elapsed() const { return clock.NowUnixMs() - kStart; }
    void Note(const char* what) {
        if (!events.empty()) events += ' ';
        // The inner parentheses make a std::string first; without them two character pointers
        // would be added, which does not compile.
        events += what + ("@" + std::to_string(Elapsed()));
    }
    // Records every callback of the timer as "kind@ms since the start".
    void Watch(ITimer& timer) {
        timer.OnTimerStartCallback().Add([this](ITimer&) { Note("start"); });
        timer.OnTimerStopCallback().Add([this](ITimer&) { Note("stop"); });
        timer.OnTimerTickCallback().Add([this](ITimer&) { Note("tick"); });
        timer.OnTimerPauseCallback().Add([this](ITimer&) { Note("pause"); });
        timer.OnTimerFinishCallback().Add([this] { Note("finish"); });
    }
    // Calls the hook with the current time and then runs one frame, until the time is reached. An
    // action at 0 thus runs before the first frame, and the hook is not called for the final time
    // itself.
    void RunUntilMs(std::int64_t ms, const std::function<void(std::int64_t)>& before = {}) {
        while (Elapsed() < ms) {
            if (before) before(Elapsed());
            loop.Frame(kFrame);
        }
    }
};

enum class Op { Start, Stop, Pause, Reset };
struct Action {
    // Has to be a multiple of 250 below 10000, since the test compares it for equality with the
    // time before a frame; 300 would never match.
    std::int64_t atMs;
    Op op;
};
struct ScheduleCase {
    const char* name;
    // Offset of the end from the start of the world; a negative one makes a timer that is already
    // due.
    std::int64_t endMs;
    std::vector<Action> actions;
    const char* expected;
};

// Found by GoogleTest when it prints a parameter, so a failure shows the name of the case instead
// of raw bytes.
void PrintTo(const ScheduleCase& c, std::ostream* os) { *os << c.name; }

class TimerScheduleTest : public testing::TestWithParam<ScheduleCase> {};

// The schedule in virtual time: a tick a second after Start and after every tick, the finish at the
// first check after the end, pause without callbacks, and a stop followed by one more tick and a
// second stop callback but never by the finish.
TEST_P(TimerScheduleTest, CallsBackOnSchedule) {
    const ScheduleCase& c = GetParam();
    TimerWorld world;
    auto timer = world.factory.Create(kStart + c.endMs);
    world.Watch(*timer);
    world.RunUntilMs(10'000, [&](std::int64_t now) {
        for (const Action& a : c.actions) {
            if (a.atMs != now) continue;
            switch (a.op) {
                case Op::Start: timer->Start(); break;
                case Op::Stop: timer->Stop(); break;
                case Op::Pause: timer->Pause(); break;
                case Op::Reset: timer->Reset(); break;
            }
        }
    });
    EXPECT_EQ(world.events, c.expected);
    // A schedule may match while the timer's loop still sleeps on; an empty list of waits shows
    // that it has really left.
    EXPECT_EQ(world.loop.Tasks().PendingWaits(), 0u) << "the loop has ended";
}

// With an end of 3500 the checks at 1000, 2000 and 3000 come too early, so the one at 4000 ticks
// and then finishes; an end of 3000 is met exactly at 3000. A pause does not move the end: from
// 250 to 2250 it swallows the ticks at 1000 and 2000, and the finish still comes at 4000. A stop
// at 1500 reports at once and again when the wait runs out at 2000.
INSTANTIATE_TEST_SUITE_P(
    Schedules, TimerScheduleTest,
    testing::Values(
        ScheduleCase{"EndBetweenTicks", 3500, {{0, Op::Start}}, "start@0 tick@1000 tick@2000 tick@3000 tick@4000 finish@4000"},
        ScheduleCase{"EndOnATick", 3000, {{0, Op::Start}}, "start@0 tick@1000 tick@2000 tick@3000 finish@3000"},
        ScheduleCase{"StartedLater", 2500, {{500, Op::Start}}, "start@500 tick@1500 tick@2500 finish@2500"},
        ScheduleCase{"PauseSuppressesTicksNotTheFinish",
                     3500,
                     {{0, Op::Start}, {250, Op::Pause}, {2250, Op::Reset}},
                     "start@0 tick@3000 tick@4000 finish@4000"},
        ScheduleCase{"StopDuringAWait", 5000, {{0, Op::Start}, {1500, Op::Stop}}, "start@0 tick@1000 stop@1500 tick@2000 stop@2000"},
        // The end passes during the wait after the stop: the timer still never finishes.
        ScheduleCase{"StopJustBeforeTheEnd",
                     3500,
                     {{0, Op::Start}, {3250, Op::Stop}},
                     "start@0 tick@1000 tick@2000 tick@3000 stop@3250 tick@4000 stop@4000"},
        ScheduleCase{"StopWhilePaused",
                     5000,
                     {{0, Op::Start}, {250, Op::Pause}, {1500, Op::Stop}},
                     "start@0 stop@1500 stop@2000"},
        ScheduleCase{"SecondStopCallsNothing",
                     5000,
                     {{0, Op::Start}, {1500, Op::Stop}, {1750, Op::Stop}},
                     "start@0 tick@1000 stop@1500 tick@2000 stop@2000"},
        // A loop that ended cancelled is not started again.
        ScheduleCase{"StartAfterAStop",
                     8000,
                     {{0, Op::Start}, {500, Op::Stop}, {3000, Op::Start}},
                     "start@0 stop@500 tick@1000 stop@1000"},
        ScheduleCase{"StartWhileRunning",
                     2500,
                     {{0, Op::Start}, {500, Op::Start}},
                     "start@0 tick@1000 tick@2000 tick@3000 finish@3000"},
        // Never inside Start: the finish of a timer already due comes from the next frame.
        ScheduleCase{"EndAlreadyPassed", -60'000, {{1000, Op::Start}}, "start@1000 finish@1250"},
        ScheduleCase{"NeverStarted", 1000, {}, ""},
        ScheduleCase{"StopBeforeStart", 3000, {{0, Op::Stop}, {500, Op::Start}},
                     "start@500 tick@1500 tick@2500 tick@3500 finish@3500"},
        // A finished loop can run again; it finishes at its first check.
        ScheduleCase{"StartAfterTheFinish", 1000, {{0, Op::Start}, {2000, Op::Start}},
                     "start@0 tick@1000 finish@1000 start@2000 finish@2250"}),
    [](const testing::TestParamInfo<ScheduleCase>& info) { return std::string(info.param.name); });

TEST(TimerTest, RemainingTimeIsTheEndMinusNowAndGoesNegative) {
    TimerWorld world;
    auto timer = world.factory.Create(kStart + 90'500);
    EXPECT_EQ(timer->EndTime(), kStart + 90'500);
    EXPECT_EQ(timer->RemainingTime().count(), 90'500);
    // The timer is never started: the remaining time is 90500 - 100000 = -9500, and no running
    // loop is needed for it.
    world.RunUntilMs(100'000);
    EXPECT_EQ(timer->RemainingTime().count(), -9'500);
}

TEST(TimerTest, FlagsFollowStartStopPauseAndReset) {
    TimerWorld world;
    auto timer = world.factory.Create(kStart + 5000);
    EXPECT_FALSE(timer->IsActivated());
    timer->Start();
    EXPECT_TRUE(timer->IsActivated());
    EXPECT_TRUE(timer->IsRunning());
    timer->Pause();
    EXPECT_TRUE(timer->IsPaused());
    timer->Reset();
    EXPECT_FALSE(timer->IsPaused());
    timer->Stop();
    EXPECT_FALSE(timer->IsActivated());
    // Stop clears the activated flag at once, but the loop leaves only when its current wait is
    // over, so the running flag is read after some frames.
    world.RunUntilMs(2000);
    EXPECT_FALSE(timer->IsRunning());
}

// The rewards drop a timer's last owner from its own finish callback.
TEST(TimerTest, FinishCallbackMayDropTheLastOwner) {
    TimerWorld world;
    std::shared_ptr<Timer> timer = world.factory.Create(kStart + 1500);
    // Watches without owning, to show that the timer is really destroyed and not kept alive by its
    // own loop.
    std::weak_ptr<Timer> watch = timer;
    int finished = 0;
    timer->OnTimerFinishCallback().Add([&] {
        ++finished;
        // Drops the last outside owner while the timer is still calling back, so the timer has to
        // stay alive until this call has returned.
        timer.reset();
    });
    timer->Start();
    world.RunUntilMs(5000);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(world.loop.Tasks().PendingWaits(), 0u);
}

TEST(TimerTest, DroppedTimerCallsNothingMoreAndItsLoopEndsAtTheNextFrame) {
    TimerWorld world;
    auto timer = world.factory.Create(kStart + 3000);
    world.Watch(*timer);
    timer->Start();
    // Stops in the middle of a wait, between the ticks at 1000 and 2000.
    world.RunUntilMs(1500);
    timer.reset();
    // One frame must be enough; a loop that slept on until 2000 would still have a pending wait
    // here.
    world.loop.Frame(kFrame);
    EXPECT_EQ(world.loop.Tasks().PendingWaits(), 0u);
    world.RunUntilMs(6000);
    EXPECT_EQ(world.events, "start@0 tick@1000");
}

TEST(TimerTest, FailingCallbackEndsTheLoopWithAnErrorAndStartDoesNotRestartIt) {
    TimerWorld world;
    engine::log::Capture log;
    auto timer = world.factory.Create(kStart + 5000);
    int ticks = 0;
    int starts = 0;
    timer->OnTimerStartCallback().Add([&](ITimer&) { ++starts; });
    timer->OnTimerTickCallback().Add([&](ITimer&) {
        // The second tick, at 2000, throws. The loop reports the error and ends, so the count
        // stays at 2 although the timer's end lies at 5000.
        if (++ticks == 2) throw std::runtime_error("label gone");
    });
    timer->Start();
    world.RunUntilMs(3000);
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "label gone"));
    // Ignored, because the timer still counts as activated: the failure ended its loop, but nobody
    // called Stop.
    timer->Start();
    world.RunUntilMs(8000);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(timer->IsActivated());
}

// A scoped subscription ends with its owner, before the timer does.
TEST(TimerTest, ConnectionsLeaveWithTheirOwner) {
    TimerWorld world;
    auto timer = world.factory.Create(kStart + 3000);
    int ticks = 0;
    {
        // The subscription lasts as long as this variable. It counts the tick at 1000 and is gone
        // at the closing brace, before those at 2000 and 3000.
        auto connection = timer->OnTimerTickCallback().Connect([&](ITimer&) { ++ticks; });
        timer->Start();
        world.RunUntilMs(1000);
    }
    world.RunUntilMs(5000);
    EXPECT_EQ(ticks, 1);
}

}  // namespace
