#include "libs/sdk/debounce_dispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/log/log.h"
#include "sdk_test_fixture.h"

using orvane_sdk::DebounceDispatcher;

namespace {

struct Runs {
    std::vector<std::pair<int, double>> calls;  // which action, at what time
};

}  // namespace

TEST(DebounceDispatcher, OfABurstOnlyTheLastRunsOnceTheDelayAfterItsOwnDispatch) {
    sdk_test::SdkWorld w;
    DebounceDispatcher dispatcher(w.runtime, 200);
    Runs runs;
    auto action = [&](int id) { return [&, id] { runs.calls.emplace_back(id, w.loop.Time().unscaledTime); }; };

    const double start = w.loop.Time().unscaledTime;
    dispatcher.Dispatch(action(1));
    w.Run(0.05);
    dispatcher.Dispatch(action(2));
    w.Run(0.05);
    const double third = w.loop.Time().unscaledTime;
    dispatcher.Dispatch(action(3));
    EXPECT_TRUE(dispatcher.HasPending());
    w.Run(0.18);
    EXPECT_TRUE(runs.calls.empty()) << "ran before 200 ms had passed since the last dispatch";
    w.Run(0.05);
    ASSERT_EQ(runs.calls.size(), 1u);
    EXPECT_EQ(runs.calls[0].first, 3);
    EXPECT_GE(runs.calls[0].second, third + 0.2 - 1e-6);
    EXPECT_LT(runs.calls[0].second, third + 0.2 + 2.0 / 60);
    EXPECT_GT(third, start);
    EXPECT_FALSE(dispatcher.HasPending());

    // Used again after a run, and a paused game still saves (unscaled time).
    w.loop.SetTimeScale(0);
    dispatcher.Dispatch(action(4));
    w.loop.RunFrames(15);
    ASSERT_EQ(runs.calls.size(), 2u);
    EXPECT_EQ(runs.calls[1].first, 4);
}

// A change every frame never pauses for 500 ms: without a longest wait the save waits for the
// stream to end; with one, the last action so far runs at most that long after the first change
// it has not yet saved.
TEST(DebounceDispatcher, ALongestWaitSavesAStreamThatNeverPauses) {
    struct Case {
        int maxWaitMs;
        bool savesDuringTheStream;
    };
    for (const Case c : {Case{0, false}, Case{500, true}}) {
        sdk_test::SdkWorld w;
        DebounceDispatcher dispatcher(w.runtime, 500, c.maxWaitMs);
        Runs runs;
        const double start = w.loop.Time().unscaledTime;
        for (int i = 0; i < 200; ++i) {
            dispatcher.Dispatch([&, i] { runs.calls.emplace_back(i, w.loop.Time().unscaledTime); });
            w.Run(0.01);
        }
        // 200 frames: over three seconds.
        if (c.savesDuringTheStream) {
            EXPECT_GE(runs.calls.size(), 5u);
        } else {
            EXPECT_TRUE(runs.calls.empty());
        }
        double since = start;
        for (const auto& [id, at] : runs.calls) {
            EXPECT_LE(at - since, 0.5 + 2.0 / 60) << "longest wait " << c.maxWaitMs << ", action " << id;
            since = at;
        }
        // The stream's end still gets its save, the delay after its last change.
        w.Run(0.6);
        ASSERT_FALSE(runs.calls.empty());
        EXPECT_EQ(runs.calls.back().first, 199);
    }
}

TEST(DebounceDispatcher, ThousandsOfDispatchesKeepOneTimer) {
    sdk_test::SdkWorld w;
    DebounceDispatcher dispatcher(w.runtime, 500);
    int ran = 0;
    for (int i = 0; i < 5000; ++i) dispatcher.Dispatch([&] { ++ran; });
    EXPECT_EQ(w.loop.Tasks().PendingWaits(), 1u);
    w.Run(0.6);
    EXPECT_EQ(ran, 1);
}

TEST(DebounceDispatcher, TheQuitHookRunsPendingWritesAtOnceAndAFailingWriteIsLogged) {
    sdk_test::SdkWorld w;
    DebounceDispatcher first(w.runtime, 200);
    DebounceDispatcher second(w.runtime, 500);
    DebounceDispatcher idle(w.runtime, 500);
    std::vector<std::string> order;
    first.Dispatch([&] { order.push_back("first"); });
    second.Dispatch([&] {
        order.push_back("second");
        throw std::runtime_error("disk full");
    });
    EXPECT_EQ(w.runtime.PendingWrites(), 2u);

    engine::log::Capture capture;
    w.runtime.RunPendingWrites();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "disk full"));
    EXPECT_EQ(w.runtime.PendingWrites(), 0u);
    // The timers were stopped with them: nothing runs twice.
    w.Run(1.0);
    EXPECT_EQ(order.size(), 2u);
}

TEST(DebounceDispatcher, APendingActionDiesWithItsDispatcher) {
    sdk_test::SdkWorld w;
    int ran = 0;
    {
        DebounceDispatcher dispatcher(w.runtime, 200);
        dispatcher.Dispatch([&] { ++ran; });
    }
    EXPECT_EQ(w.runtime.PendingWrites(), 0u);
    w.Run(0.5);
    EXPECT_EQ(ran, 0);
}
