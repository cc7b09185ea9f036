/*
 * Exercises coroutine tasks that wait on a main loop for delays, frames or conditions, with the
 * tests moving the loop on by frames or seconds. A task runs at once up to its first wait, and
 * later steps of the loop resume it. The Task object owns the coroutine frame, so tests keep their
 * tasks in locals declared after the loop, or hand them to Run, which detaches them. Completion
 * sources need no loop: setting the result resumes the waiters inside that call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/loop/main_loop.h"
#include "engine/tasks/completion_source.h"
#include "engine/tasks/when_all.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// The name is taken by value so that the coroutine frame keeps its own copy across the wait. The
// loop and the output are held as references and have to outlive the task.
tasks::Task<void> Delayed(loop::MainLoop& loop, std::vector<std::string>& out, std::string name, int ms) {
    co_await loop.Tasks().Delay(std::chrono::milliseconds(ms));
    out.push_back(name);
}

tasks::Task<int> Add(loop::MainLoop& loop, int a, int b) {
    co_await loop.Tasks().NextFrame();
    co_return a + b;
}

tasks::Task<void> Thrower(loop::MainLoop& loop) {
    co_await loop.Tasks().NextFrame();
    throw std::runtime_error("boom");
}

}  // namespace

TEST(Scheduler, DelaysResumeInDueOrderOnVirtualTime) {
    loop::MainLoop loop;
    std::vector<std::string> out;
    // The due time orders the tasks first, and the two that are due together at 50 ms keep their
    // start order, which gives b, c, a. After 0.03 s none is due; after 0.23 s all three are.
    auto a = Delayed(loop, out, "a", 100);
    auto b = Delayed(loop, out, "b", 50);
    auto c = Delayed(loop, out, "c", 50);
    loop.RunSeconds(0.03);
    EXPECT_TRUE(out.empty());
    loop.RunSeconds(0.2);
    EXPECT_EQ(out, (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_TRUE(a.IsCompleted() && b.IsCompleted() && c.IsCompleted());
}

TEST(Scheduler, ThreeSecondDelayNeverEarly) {
    loop::MainLoop loop;
    std::vector<std::string> out;
    auto t = Delayed(loop, out, "x", 3000);
    while (!t.IsCompleted()) loop.StepFrame();
    // The 1e-9 absorbs rounding in the summed frame times. The upper bound leaves the delay two
    // frames of 1/60 s in which to be noticed.
    EXPECT_GE(loop.Time().time, 3.0 - 1e-9);
    EXPECT_LT(loop.Time().time, 3.0 + 2.0 / 60);
}

TEST(Scheduler, CountsItsPendingTimersAndTheProcessItsLiveTaskFrames) {
    loop::MainLoop loop;
    std::vector<std::string> out;
    const std::size_t framesBefore = tasks::LiveTaskFrames();
    tasks::CancellationSource cancel;
    // These closures are named locals because a coroutine lambda reaches its captures through the
    // closure object, which must still exist when the task resumes.
    auto wait = [&](tasks::CancellationToken token) -> tasks::Task<void> {
        co_await loop.Tasks().Delay(1000ms, tasks::TimeKind::Game, token);
    };
    auto frames = [&]() -> tasks::Task<void> {
        co_await loop.Tasks().NextFrame();
        co_await loop.Tasks().NextFrame();
    };
    auto shortOne = Delayed(loop, out, "short", 50);
    auto unscaledWait = [&]() -> tasks::Task<void> { co_await loop.Tasks().Delay(200ms, tasks::TimeKind::Unscaled); };
    auto unscaled = unscaledWait();
    auto cancelled = wait(cancel.Token());
    auto notATimer = frames();
    // The short, unscaled and cancelled waits hold a timer each. The frame wait holds none, yet
    // its coroutine frame is as alive as the others, hence 3 timers and 4 frames.
    EXPECT_EQ(loop.Tasks().PendingTimers(), 3u);
    EXPECT_EQ(tasks::LiveTaskFrames() - framesBefore, 4u);

    cancel.Cancel();
    loop.RunSeconds(0.1);  // the short delay came due; the cancelled one ended in its task
    EXPECT_EQ(loop.Tasks().PendingTimers(), 1u);
    loop.RunSeconds(0.2);
    EXPECT_EQ(loop.Tasks().PendingTimers(), 0u);
    EXPECT_EQ(tasks::LiveTaskFrames() - framesBefore, 4u) << "ended frames live on in their Task objects";
    // Assigning an empty task destroys the finished frame that the old one owned, so two
    // assignments bring the count from 4 to 2.
    shortOne = tasks::Task<void>{};
    notATimer = tasks::Task<void>{};
    EXPECT_EQ(tasks::LiveTaskFrames() - framesBefore, 2u);
}

TEST(Scheduler, ResultsAndExceptionsFlowThroughAwait) {
    loop::MainLoop loop;
    auto sum = Add(loop, 2, 3);
    EXPECT_FALSE(sum.IsCompleted());
    loop.StepFrame();
    ASSERT_TRUE(sum.IsCompleted());
    EXPECT_EQ(sum.GetResult(), 5);

    auto outer = [](loop::MainLoop& l) -> tasks::Task<std::string> {
        try {
            co_await Thrower(l);
        } catch (const std::exception& e) {
            co_return std::string(e.what());
        }
        co_return std::string("none");
    }(loop);
    // Thrower fails after its one-frame wait, and the exception comes out of the co_await in the
    // outer task, where the catch turns it into the result.
    loop.RunFrames(2);
    EXPECT_EQ(outer.GetResult(), "boom");
}

TEST(Scheduler, DetachedFailureIsLoggedAsError) {
    log::Capture capture;
    loop::MainLoop loop;
    // Run takes the task over, so no caller is left to receive the exception. It goes to the error
    // log instead, and the failed task stops counting as pending.
    loop.Tasks().Run(Thrower(loop));
    loop.RunFrames(2);
    EXPECT_TRUE(capture.Contains(log::Level::Error, "boom"));
    EXPECT_EQ(loop.Tasks().Detached().Pending(), 0u);
}

TEST(Scheduler, CancellationThrowsAtNextPumpNotInline) {
    loop::MainLoop loop;
    tasks::CancellationSource cts;
    bool cancelled = false;
    // The closure is a temporary that dies with this statement, so it captures nothing. What the
    // coroutine needs comes in as parameters, which live in its frame.
    auto waiting = [](loop::MainLoop& l, tasks::CancellationToken tok, bool& flag) -> tasks::Task<void> {
        try {
            co_await l.Tasks().Delay(10s, tasks::TimeKind::Game, tok);
        } catch (const tasks::OperationCanceledException&) {
            flag = true;
        }
    }(loop, cts.Token(), cancelled);
    loop.StepFrame();
    cts.Cancel();
    // Cancel does not resume the waiter from inside the call. The exception reaches the task in
    // the next step, long before its 10 s are over, and the wait then leaves the pending count.
    EXPECT_FALSE(cancelled);
    loop.StepFrame();
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(waiting.IsCompleted());
    EXPECT_EQ(loop.Tasks().PendingWaits(), 0u);
}

TEST(Scheduler, ConditionsAndWhenAll) {
    loop::MainLoop loop;
    bool flag = false;
    std::vector<std::string> out;
    std::vector<tasks::Task<void>> set;
    set.push_back(Delayed(loop, out, "d", 1000));
    set.push_back([](loop::MainLoop& l, bool& f, std::vector<std::string>& o) -> tasks::Task<void> {
        co_await l.Tasks().WaitUntil([&f] { return f; });
        o.push_back("cond");
    }(loop, flag, out));
    auto all = tasks::WhenAll(std::move(set));
    // With the flag false and the delay at 1000 ms, ten frames finish neither task. Setting the
    // flag resumes nothing by itself; the next step evaluates the condition. The combined task
    // stays open until the delay has ended too.
    loop.RunFrames(10);
    flag = true;
    loop.StepFrame();
    EXPECT_EQ(out, (std::vector<std::string>{"cond"}));
    EXPECT_FALSE(all.IsCompleted());
    loop.RunSeconds(1.0);
    EXPECT_TRUE(all.IsCompleted());
}

TEST(Scheduler, TeardownDestroysPendingFramesWithoutResuming) {
    int resumed = 0;
    {
        // The inner scope destroys the loop while 100 detached delays of 5 s are still waiting.
        // The counter lives outside it, so a task resumed during teardown would show up there.
        loop::MainLoop loop;
        for (int i = 0; i < 100; ++i) {
            loop.Tasks().Run([](loop::MainLoop& l, int& r) -> tasks::Task<void> {
                co_await l.Tasks().Delay(5s);
                ++r;
            }(loop, resumed));
        }
        loop.RunFrames(3);
    }
    EXPECT_EQ(resumed, 0);
}

TEST(CompletionSource, ResumesEveryWaiterOnceInOrder) {
    tasks::CompletionSource<int> src;
    std::vector<int> seen;
    // The source is passed by value, and its copies share one completion, so setting src resumes
    // both waiters. The tag in the last digit shows their order: 4 x 10 + 1 = 41, then 42. The
    // refused second result changes nothing.
    auto waiter = [](tasks::CompletionSource<int> s, std::vector<int>& out, int tag) -> tasks::Task<void> {
        int v = co_await s;
        out.push_back(v * 10 + tag);
    };
    auto a = waiter(src, seen, 1);
    auto b = waiter(src, seen, 2);
    EXPECT_TRUE(src.TrySetResult(4));
    EXPECT_FALSE(src.TrySetResult(5));
    EXPECT_EQ(seen, (std::vector<int>{41, 42}));
}

TEST(Scheduler, CancelledLongDelaysDoNotPileUp) {
    loop::MainLoop loop;
    std::vector<tasks::Task<void>> waits;
    for (int round = 0; round < 5; ++round) {
        tasks::CancellationSource cts;
        for (int i = 0; i < 2000; ++i) {
            waits.push_back([](loop::MainLoop& l, tasks::CancellationToken t) -> tasks::Task<void> {
                try {
                    co_await l.Tasks().Delay(std::chrono::hours(1), tasks::TimeKind::Game, t);
                } catch (const tasks::OperationCanceledException&) {
                }
            }(loop, cts.Token()));
        }
        cts.Cancel();
        loop.StepFrame();
        loop.StepFrame();
    }
    EXPECT_EQ(loop.Tasks().PendingWaits(), 0u);
    // Five rounds cancel 10000 one-hour timers in all. Cancelled entries may stay queued for a
    // while, but the bound leaves room for little more than one round of 2000.
    EXPECT_LT(loop.Tasks().QueuedTimerEntries(), 2100u);
}

TEST(Scheduler, AlreadyCancelledTokenThrowsForEveryWait) {
    loop::MainLoop loop;
    tasks::CancellationSource cts;
    cts.Cancel();
    int thrown = 0;
    auto run = [](loop::MainLoop& l, tasks::CancellationToken t, int& n) -> tasks::Task<void> {
        try {
            co_await l.Tasks().Delay(1s, tasks::TimeKind::Game, t);
        } catch (const tasks::OperationCanceledException&) {
            ++n;
        }
        try {
            co_await l.Tasks().NextFrame(t);
        } catch (const tasks::OperationCanceledException&) {
            ++n;
        }
        try {
            co_await l.Tasks().WaitUntil([] { return true; }, t);
        } catch (const tasks::OperationCanceledException&) {
            ++n;
        }
    }(loop, cts.Token(), thrown);
    // The loop is never stepped: with a token cancelled beforehand each wait throws at once, so
    // the task passes all three catches within the call that starts it. Even a condition that is
    // already true gives way to the cancellation.
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_EQ(thrown, 3);
}
