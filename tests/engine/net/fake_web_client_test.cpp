/*
 * Checks the scripted web client: Send uses up the queued answers in order, then turns to the
 * responder, and the result arrives through the main loop on a later frame. A test therefore sets
 * up the script first, sends, and steps the loop before it reads a result.
 */
#include "engine/net/fake_web_client.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;
using namespace std::chrono_literals;
using net::FakeWebClient;
using net::HttpMethod;
using net::WebErrorKind;

TEST(FakeWebClient, AnswersFromTheScriptInOrderOnLaterFramesAndRecordsRequests) {
    loop::MainLoop loop;
    FakeWebClient fake(loop);
    fake.Enqueue(FakeWebClient::Ok("first"));
    fake.Enqueue(FakeWebClient::Status(404));
    fake.SetResponder([](const net::WebRequest& r) { return FakeWebClient::Ok("echo " + r.url); });
    fake.SetLatencyFrames(2);

    // a and b use up the two queued answers, so c is the first to reach the responder.
    auto a = fake.Send({.url = "http://a"});
    auto b = fake.Send({.method = HttpMethod::Post, .url = "http://b", .headers = {{"Authorization", "Bearer t"}}, .body = "body"});
    auto c = fake.Send({.url = "http://c"});
    EXPECT_EQ(fake.InFlight(), 3);
    // With a latency of 2 frames, all three tasks are still open after this one and complete
    // together on the next.
    loop.StepFrame();
    EXPECT_FALSE(a.IsCompleted());
    loop.StepFrame();
    ASSERT_TRUE(a.IsCompleted() && b.IsCompleted() && c.IsCompleted());
    EXPECT_EQ(a.GetResult().body, "first");
    EXPECT_EQ(b.GetResult().error, WebErrorKind::HttpStatus);
    EXPECT_EQ(c.GetResult().body, "echo http://c");
    ASSERT_EQ(fake.Requests().size(), 3u);
    EXPECT_EQ(fake.Requests()[1].body, "body");
    EXPECT_EQ(fake.Requests()[1].headers.at("Authorization"), "Bearer t");
    EXPECT_EQ(fake.InFlight(), 0);
}

TEST(FakeWebClient, SilenceEndsByTheTimeOutOnUnscaledTime) {
    loop::MainLoop loop;
    loop.SetTimeScale(0);
    FakeWebClient fake(loop);
    fake.EnqueueSilence();
    auto task = fake.Send({.url = "http://status", .timeout = 500ms});
    // 0.49 s stays short of the 500 ms time-out; the 0.05 s that follow make 0.54 s and pass it,
    // although scaled time stands still.
    loop.RunSeconds(0.49);
    EXPECT_FALSE(task.IsCompleted());
    loop.RunSeconds(0.05);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.GetResult().error, WebErrorKind::Timeout);
}

TEST(FakeWebClient, WaitingTasksOutliveTheFake) {
    loop::MainLoop loop;
    auto fake = std::make_unique<FakeWebClient>(loop);
    fake->Enqueue(FakeWebClient::Ok("late"));
    auto task = fake->Send({.url = "http://x"});
    // The pending answer must not depend on the fake: it still arrives on the next frame of the
    // loop.
    fake.reset();
    loop.StepFrame();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.GetResult().body, "late");
}
