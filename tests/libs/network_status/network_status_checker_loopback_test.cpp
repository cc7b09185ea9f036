/*
 * Runs the checker through the curl client against loopback sockets, so real transfers meet the
 * loop's virtual clock. Each test builds its checker with Checker(), which also records status
 * changes in heard, and then drives the shared loop frame by frame until the task completes. How a
 * test moves frames matters: zero-length frames wait for a real answer, full frames let the
 * virtual time-out expire.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/loop/main_loop.h"
#include "engine/net/curl_web_client.h"
#include "engine/platform/fake_reachability.h"
#include "libs/network_status/network_status_checker.h"
#include "support/loopback_http_server.h"
#include "support/loopback_sockets.h"

using engine::platform::FakeReachability;
using engine::platform::Reachability;
using quillfern::network_status::NetworkStatusChecker;

namespace {

// The checker against a real HTTP server through the real client.
class CheckerLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override { server.Start(); }
    void TearDown() override { server.Stop(); }

    std::unique_ptr<NetworkStatusChecker> Checker(const std::string& url) {
        // The last two arguments are the request time-out (5 s) and the test interval (7 s). The
        // listener joins after construction, so heard holds later changes and not the starting
        // state.
        auto checker = std::make_unique<NetworkStatusChecker>(client, reachability, loop, url, 5, 7);
        checker->AddStatusChangeListener([this](bool c) { heard.push_back(c); });
        return checker;
    }

    // Frames of zero length while the server answers in real time, so the virtual time-out cannot
    // fire first however fast the frames go; only a real-time guard bounds the wait.
    bool AwaitAnswer(engine::tasks::Task<bool>& task) {
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < guard) loop.Frame(0);
        return task.IsCompleted();
    }

    test_support::LoopbackHttpServer server;
    engine::loop::MainLoop loop;
    engine::net::CurlWebClient client{loop};
    // With no reachability a new checker starts disconnected, so a success counts as a change and
    // a failure does not.
    FakeReachability reachability{Reachability::None};
    std::vector<bool> heard;
};

}  // namespace

TEST_F(CheckerLoopbackTest, AnyTwoHundredMeansConnectedAndA404DoesNot) {
    struct Case {
        int status;
        bool connected;
    };
    for (Case c : {Case{200, true}, Case{204, true}, Case{404, false}, Case{500, false}}) {
        server.Answer("GET", "/status.txt", c.status, c.status == 204 ? "" : "ok");
        auto checker = Checker(server.Url("/status.txt"));
        // A negative time-out selects the checker's own, here 5 s.
        auto test = checker->TestActualConnection(-1);
        ASSERT_TRUE(AwaitAnswer(test)) << c.status;
        EXPECT_EQ(test.GetResult(), c.connected) << c.status;
        EXPECT_EQ(checker->IsConnected(), c.connected) << c.status;
    }
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));  // the two fresh checkers that started disconnected
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_FALSE(requests[0].HasHeader("Expect"));
}

TEST_F(CheckerLoopbackTest, ASilentServerTimesOutAsNotConnectedAfterTheTimeoutInVirtualTime) {
    // Must come before Checker(), which takes its starting flag from here: starting connected
    // makes the time-out a change that heard records.
    reachability.Set(Reachability::LocalNetwork);
    test_support::SilentTcpListener silent;
    auto checker = Checker("http://127.0.0.1:" + std::to_string(silent.Port()) + "/status.txt");
    const double start = loop.Time().unscaledTime;
    // The 2 s given here replace the checker's 5 s for this one test.
    auto test = checker->TestActualConnection(2);
    // Unlike AwaitAnswer, this loop uses frames that advance virtual time, since the time-out is
    // the outcome wanted.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!test.IsCompleted() && std::chrono::steady_clock::now() < guard) loop.StepFrame();
    ASSERT_TRUE(test.IsCompleted());
    EXPECT_FALSE(test.GetResult());
    EXPECT_GE(loop.Time().unscaledTime - start, 2.0);
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(CheckerLoopbackTest, StopReleasesTheTransferInFlight) {
    test_support::SilentTcpListener silent;
    auto checker = Checker("http://127.0.0.1:" + std::to_string(silent.Port()) + "/status.txt");
    checker->Start();
    // A zero-length frame gives the transfer a turn without moving it closer to its time-out.
    loop.Frame(0);
    EXPECT_EQ(client.InFlight(), 1u);
    // The count is read with no frame in between, so Stop itself has to release the transfer.
    checker->Stop();
    EXPECT_EQ(client.InFlight(), 0u);
}
