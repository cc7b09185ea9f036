/*
 * Checks the checker's scheduling on a fake web client and virtual time, so request counts and
 * moments are exact. While it runs, one loop sends a test request every interval and another
 * watches reachability; both change the same connected flag, and listeners hear its changes.
 * Answers come from the queue a test fills, then from the default responder, which succeeds. Time
 * passes only when a test steps or runs the loop, so a test must queue its answers before the
 * request that should get them.
 */
#include "libs/network_status/network_status_checker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/main_loop.h"
#include "engine/net/fake_web_client.h"
#include "engine/platform/fake_reachability.h"

using engine::net::FakeWebClient;
using engine::platform::FakeReachability;
using engine::platform::Reachability;
using quillfern::network_status::NetworkStatusChecker;

namespace {

// Two different values, so a checker that mixed up time-out and interval would fail the checks on
// request time-outs.
constexpr int kTimeout = 5;
constexpr int kInterval = 7;

// Scripted answers and exact virtual timing: how the loops schedule their work.
struct CheckerFixture : ::testing::Test {
    engine::loop::MainLoop loop;
    FakeWebClient web{loop};
    // Reachable from the start, so a new checker is connected and a first successful request is
    // not a change.
    FakeReachability reachability{Reachability::LocalNetwork};
    std::unique_ptr<NetworkStatusChecker> checker;
    std::vector<bool> heard;

    // Replaces the current checker with one that reads reachability afresh; heard is not cleared.
    void Make() {
        checker = std::make_unique<NetworkStatusChecker>(web, reachability, loop, "https://status.example/ok.txt",
                                                         kTimeout, kInterval);
        checker->AddStatusChangeListener([this](bool connected) { heard.push_back(connected); });
    }
    void SetUp() override {
        web.SetResponder([](const engine::net::WebRequest&) { return FakeWebClient::Ok("ok"); });
        Make();
    }
    // Counts requests sent, including one that is never answered.
    std::size_t Requests() const { return web.Requests().size(); }
};

}  // namespace

TEST_F(CheckerFixture, StartsFromThePlatformReachability) {
    EXPECT_TRUE(checker->IsConnected());
    reachability.Set(Reachability::Carrier);
    Make();
    EXPECT_TRUE(checker->IsConnected());
    reachability.Set(Reachability::None);
    Make();
    EXPECT_FALSE(checker->IsConnected());
}

TEST_F(CheckerFixture, TestsAtOnceThenEveryIntervalWithTheRequestTimeout) {
    checker->Start();
    ASSERT_EQ(Requests(), 1u);
    EXPECT_EQ(web.Requests()[0].url, "https://status.example/ok.txt");
    EXPECT_EQ(web.Requests()[0].timeout, std::chrono::seconds(kTimeout));
    // 21.5 s cover requests at 0, 7, 14 and 21 s, hence four. The extra half second keeps the last
    // one clear of frame rounding.
    loop.RunSeconds(kInterval * 3 + 0.5);
    EXPECT_EQ(Requests(), 4u);
}

TEST_F(CheckerFixture, ListenersHearOnlyChangesInRegistrationOrder) {
    std::vector<std::string> order;
    checker->AddStatusChangeListener([&](bool c) { order.push_back(std::string("second:") + (c ? "on" : "off")); });
    // The answers fall at 0, 7, 14, 21 and 28 s. The flag starts on, goes off with the 404, stays
    // off with the 500, comes back at 21 s and stays on, so five answers give two changes.
    web.Enqueue(FakeWebClient::Ok());
    web.Enqueue(FakeWebClient::Status(404));
    web.Enqueue(FakeWebClient::Status(500));
    web.Enqueue(FakeWebClient::Ok());
    web.Enqueue(FakeWebClient::Ok());
    checker->Start();
    loop.RunSeconds(kInterval * 4 + 0.5);
    EXPECT_EQ(Requests(), 5u);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_EQ(order, (std::vector<std::string>{"second:off", "second:on"}));
}

TEST_F(CheckerFixture, LostReachabilityTurnsTheFlagOffWithinOneFrameAndOnlyARequestTurnsItBackOn) {
    checker->Start();
    loop.StepFrame();
    loop.StepFrame();
    // The next request is due only at 7 s, so the drop one frame later must come from the loop
    // that watches reachability.
    reachability.Set(Reachability::None);
    loop.StepFrame();
    EXPECT_FALSE(checker->IsConnected());
    EXPECT_EQ(heard, std::vector<bool>{false});

    reachability.Set(Reachability::LocalNetwork);
    // About 6 s have passed since Start, short of the request at 7 s; the 1.5 s below carry the
    // clock past it.
    loop.RunSeconds(kInterval - 1);
    EXPECT_FALSE(checker->IsConnected());  // reachability alone never reconnects
    loop.RunSeconds(1.5);
    EXPECT_TRUE(checker->IsConnected());
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(CheckerFixture, StopEndsBothLoopsAndAbandonsTheRequestInFlight) {
    web.EnqueueSilence();
    // Taken before Start, so the later comparison counts only waits that the checker added.
    const std::size_t idleWaits = loop.Tasks().PendingWaits();
    checker->Start();
    loop.StepFrame();
    EXPECT_EQ(web.InFlight(), 1);
    checker->Stop();
    // The request is gone as soon as Stop returns, while the loops get one more frame to notice
    // the stop and end their waits.
    EXPECT_EQ(web.InFlight(), 0);
    loop.StepFrame();
    EXPECT_EQ(loop.Tasks().PendingWaits(), idleWaits);

    // A watching loop that had survived would see this and turn the flag off.
    reachability.Set(Reachability::None);
    loop.RunSeconds(kInterval * 2);
    EXPECT_EQ(Requests(), 1u);
    EXPECT_TRUE(checker->IsConnected());  // stopped: the flag keeps its last value
    EXPECT_TRUE(heard.empty());
}

TEST_F(CheckerFixture, StartAfterStopTestsAtOnceAndRunsExactlyOnePairOfLoops) {
    checker->Start();
    loop.RunSeconds(1);
    checker->Stop();
    checker->Start();  // same frame: the old loops have not noticed the stop yet
    EXPECT_EQ(Requests(), 2u);
    // Had the first test loop survived, its requests at 7 and 14 s after the first start would
    // bring the count to 6.
    loop.RunSeconds(kInterval * 2 + 0.5);
    EXPECT_EQ(Requests(), 4u);  // one test loop: at 0, 7 and 14 s after the restart
}

TEST_F(CheckerFixture, StartTwiceIsOneRun) {
    checker->Start();
    checker->Start();
    // One run sends at 0 and 7 s; a second pair of loops would double that to 4.
    loop.RunSeconds(kInterval + 0.5);
    EXPECT_EQ(Requests(), 2u);
}

TEST_F(CheckerFixture, AListenerMayStopTheChecker) {
    web.Enqueue(FakeWebClient::Status(404));
    // Registered after the fixture's listener. Stop is called from inside the notification, so the
    // test loop must find itself stopped once the listeners return.
    checker->AddStatusChangeListener([&](bool) { checker->Stop(); });
    checker->Start();
    loop.RunSeconds(kInterval * 2);
    EXPECT_FALSE(checker->IsRunning());
    EXPECT_EQ(Requests(), 1u);
    EXPECT_EQ(heard, std::vector<bool>{false});
}

TEST_F(CheckerFixture, AnImmediateTestUsesItsOwnTimeoutOrTheCheckersAndUpdatesTheFlag) {
    web.Enqueue(FakeWebClient::Error(engine::net::WebErrorKind::Connection));
    // Needs no Start: an immediate test sends its own request and still updates the flag and the
    // listeners.
    auto first = checker->TestActualConnection(3);
    loop.RunUntil([&] { return first.IsCompleted(); });
    EXPECT_FALSE(first.GetResult());
    EXPECT_EQ(web.Requests()[0].timeout, std::chrono::seconds(3));
    EXPECT_EQ(heard, std::vector<bool>{false});

    // The queue is empty by now, so the default responder answers with success.
    auto second = checker->TestActualConnection(-1);
    loop.RunUntil([&] { return second.IsCompleted(); });
    EXPECT_TRUE(second.GetResult());
    EXPECT_EQ(web.Requests()[1].timeout, std::chrono::seconds(kTimeout));
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(CheckerFixture, AnImmediateTestIsNotCancelledByStop) {
    // Keeps both requests unanswered when Stop is called: the loop's own is abandoned, the
    // immediate one must still finish.
    web.SetLatencyFrames(10);
    checker->Start();
    auto test = checker->TestActualConnection(-1);
    checker->Stop();
    loop.RunUntil([&] { return test.IsCompleted(); }, 100);
    ASSERT_TRUE(test.IsCompleted());
    EXPECT_TRUE(test.GetResult());
}

TEST_F(CheckerFixture, DestroyingTheCheckerEndsAWaitingTestWithNotConnected) {
    web.EnqueueSilence();
    auto test = checker->TestActualConnection(-1);
    // The task outlives its checker. With no answer ever coming, only the destruction can complete
    // it, and it yields false instead of waiting on.
    checker.reset();
    loop.StepFrame();
    ASSERT_TRUE(test.IsCompleted());
    EXPECT_FALSE(test.GetResult());
}
