/*
 * Runs the curl-backed web client against servers on the loopback interface and checks the error
 * kind, status and body it answers with. Send returns a task, and stepping the main loop moves the
 * transfer on and completes that task, so a test has to step frames between sending and reading
 * the result. The servers answer in real time while the loop's clock is virtual: waits are
 * therefore bounded by the steady clock, and time-outs are measured on the loop's unscaled time.
 */
#include "engine/net/curl_web_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "support/loopback_http_server.h"
#include "support/loopback_sockets.h"

using namespace engine;
using namespace std::chrono_literals;
using net::HttpMethod;
using net::WebErrorKind;
using net::WebRequest;
using net::WebResponse;

namespace {

// The default of 0 ms means no time-out, so virtual frames that race ahead of the real server
// cannot end the request early.
WebRequest Get(std::string url, std::chrono::milliseconds timeout = 0ms) {
    return {.method = HttpMethod::Get, .url = std::move(url), .timeout = timeout};
}

// For ports other than the fixture server's, such as a closed one or a silent listener.
std::string LoopbackUrl(int port, std::string_view path = "/") {
    return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
}

class CurlWebClientTest : public ::testing::Test {
protected:
    void SetUp() override { server.Start(); }
    void TearDown() override { server.Stop(); }

    // Steps virtual frames until the task is done. The server answers in real time meanwhile, so
    // only a real-time guard bounds the loop; requests that should succeed carry no time-out.
    template <class T>
    void RunUntilDone(tasks::Task<T>& task) {
        const auto guard = std::chrono::steady_clock::now() + 20s;
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < guard) loop.StepFrame();
        ASSERT_TRUE(task.IsCompleted()) << "no answer within 20 s of real time";
    }

    WebResponse Fetch(WebRequest request) {
        auto task = client.Send(std::move(request));
        EXPECT_FALSE(task.IsCompleted()) << "answered inline from Send";
        RunUntilDone(task);
        // A failed ASSERT in RunUntilDone leaves only that function, so the task may still be open
        // here. The empty response then goes to the caller's expectations instead of a result
        // being read from an unfinished task.
        return task.IsCompleted() ? task.GetResult() : WebResponse{};
    }

    // The order matters: client is built on loop, so it has to be constructed after it and
    // destroyed before it.
    test_support::LoopbackHttpServer server;
    loop::MainLoop loop;
    net::CurlWebClient client{loop};
};

}  // namespace

TEST_F(CurlWebClientTest, StatusAndBodyMapToErrorKinds) {
    struct Case {
        int status;
        WebErrorKind expected;
    } cases[] = {{200, WebErrorKind::None}, {204, WebErrorKind::None}, {404, WebErrorKind::HttpStatus},
                 {500, WebErrorKind::HttpStatus}};
    for (const auto& c : cases) {
        const std::string path = "/status/" + std::to_string(c.status);
        // A 204 answer carries no body, so its row is served and expected empty. The 404 and 500
        // rows show that an HttpStatus error still hands back the status and the server's body.
        server.Answer("GET", path, c.status, c.status == 204 ? "" : "body " + std::to_string(c.status));
        auto response = Fetch(Get(server.Url(path)));
        EXPECT_EQ(response.error, c.expected) << c.status;
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, c.status == 204 ? "" : "body " + std::to_string(c.status));
    }
}

TEST_F(CurlWebClientTest, PostBodyAndHeadersArriveWithoutAnExpectHandshake) {
    server.Answer("POST", "/collector/event", 200, "{\"ok\":true}", "application/json");
    // Over 1 MB: the size from which curl would otherwise ask for "100 Continue" first.
    std::string body = "{\"events\":\"" + std::string(2 << 20, 'e') + "\"}";
    auto response = Fetch({.method = HttpMethod::Post,
                           .url = server.Url("/collector/event"),
                           .headers = {{"Authorization", "Bearer token-1"}, {"Content-Type", "application/json"}},
                           .body = body});

    EXPECT_EQ(response.error, WebErrorKind::None);
    EXPECT_EQ(response.body, "{\"ok\":true}");
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, body);
    EXPECT_EQ(requests[0].Header("Authorization"), "Bearer token-1");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    // The body holds 2 << 20 = 2,097,152 letters plus the JSON around them, well above curl's
    // threshold, so the header is absent because the client keeps curl from adding it, not because
    // the body is small.
    EXPECT_FALSE(requests[0].HasHeader("Expect"));
}

TEST_F(CurlWebClientTest, FailuresWithoutAnAnswerMapToTheirKinds) {
    // The refused case needs a port that nobody listens on, so that the connection itself fails.
    const int closed = test_support::ClosedLoopbackPort();
    struct Case {
        const char* name;
        WebRequest request;
        WebErrorKind expected;
    } cases[] = {
        {"refused", Get(LoopbackUrl(closed)), WebErrorKind::Connection},
        {"tls to a plain server", Get("https://127.0.0.1:" + std::to_string(server.Port()) + "/"),
         WebErrorKind::Connection},
        {"not http", Get("file:///etc/hostname"), WebErrorKind::Connection},
        {"header injection",
         {.method = HttpMethod::Get, .url = server.Url("/"), .headers = {{"X-Id", "1\r\nX-Evil: 1"}}},
         WebErrorKind::DataProcessing},
    };
    // No case gets as far as an HTTP answer, so status stays 0 and errorText has to tell what went
    // wrong. A line break in a header value counts as DataProcessing, a scheme other than HTTP as
    // Connection.
    for (auto& c : cases) {
        auto response = Fetch(c.request);
        EXPECT_EQ(response.error, c.expected) << c.name << ": " << response.errorText;
        EXPECT_EQ(response.status, 0) << c.name;
        EXPECT_FALSE(response.errorText.empty()) << c.name;
    }
    EXPECT_EQ(client.InFlight(), 0u);
    EXPECT_EQ(server.RequestCount(), 0u);  // the TLS attempt sends no HTTP request; nor does the injection
}

TEST_F(CurlWebClientTest, OversizedAnswerIsCutOff) {
    net::CurlWebClient small(loop, {.maxResponseBytes = 1000});
    server.Answer("GET", "/big", 200, std::string(100'000, 'b'));
    auto task = small.Send(Get(server.Url("/big")));
    RunUntilDone(task);
    // 100,000 bytes meet a cap of 1000, so the transfer ends as an error although the server
    // answered with status 200.
    EXPECT_EQ(task.GetResult().error, WebErrorKind::DataProcessing);
}

TEST_F(CurlWebClientTest, SilentServerTimesOutByTheLoopsUnscaledTime) {
    test_support::SilentTcpListener silent;
    loop.SetTimeScale(0);  // a paused game: the time-out still runs on unscaled time
    const double start = loop.Time().unscaledTime;
    auto task = client.Send(Get(LoopbackUrl(silent.Port(), "/status"), 2000ms));
    RunUntilDone(task);
    auto response = task.GetResult();
    EXPECT_EQ(response.error, WebErrorKind::Timeout);
    // Far less real time passed than 2 s: only the virtual deadline can have ended it this close.
    const double waited = loop.Time().unscaledTime - start;
    EXPECT_GE(waited, 2.0);
    // The answer may come at most 2.0 / 60, about 0.033 s, after the deadline; that is two frames
    // if a frame lasts 1/60 s.
    EXPECT_LT(waited, 2.0 + 2.0 / 60);
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(CurlWebClientTest, AnswerComesOnALaterFrameEvenWhenSentDuringPolling) {
    // The sender runs in pre-update, and the client it sends through polls later in that same
    // phase, where a "not http" request fails at once: the answer must still wait a frame.
    std::unique_ptr<net::CurlWebClient> late;
    tasks::Task<WebResponse> task;
    std::uint64_t sentFrame = 0;
    auto sender = loop.OnPreUpdate().Connect([&](float) {
        // sentFrame doubles as the once-only mark, so the second StepFrame sends nothing. This
        // needs a frame number above 0 on the first call, which the ASSERT_NE below confirms.
        if (sentFrame != 0) return;
        sentFrame = loop.Time().frame;
        task = late->Send(Get("file:///etc/hostname"));
    });
    // Built only after the sender is connected, so that its polling follows the sender within the
    // phase. Polling first, it would find no request yet, and the test would not cover a failure
    // in the very frame of the send.
    late = std::make_unique<net::CurlWebClient>(loop);
    loop.StepFrame();
    ASSERT_NE(sentFrame, 0u);
    EXPECT_FALSE(task.IsCompleted());
    loop.StepFrame();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.GetResult().error, WebErrorKind::Connection);
    sender.Reset();
}

TEST_F(CurlWebClientTest, DestroyingTheClientReleasesTransfersAndAnswersTheirTasks) {
    test_support::SilentTcpListener silent;
    auto doomed = std::make_unique<net::CurlWebClient>(loop);
    auto task = doomed->Send(Get(LoopbackUrl(silent.Port())));
    loop.RunFrames(3);
    EXPECT_EQ(doomed->InFlight(), 1u);
    // Destroying the client does not complete the task on the spot. The Connection error arrives
    // through the loop on the next frame, so the loop has to outlive the client and keep stepping
    // for waiting code to go on.
    doomed.reset();
    EXPECT_FALSE(task.IsCompleted());
    loop.StepFrame();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.GetResult().error, WebErrorKind::Connection);
}

TEST_F(CurlWebClientTest, DroppingTheAwaitingTaskCancelsItsTransfer) {
    test_support::SilentTcpListener silent;
    {
        tasks::TaskScope scope;
        // The scope holds the task, so leaving the block drops it while the silent server still
        // keeps the transfer open. InFlight must fall from 1 to 0 right then, without another
        // frame.
        scope.Run(client.Send(Get(LoopbackUrl(silent.Port()))));
        loop.RunFrames(3);
        EXPECT_EQ(client.InFlight(), 1u);
    }
    EXPECT_EQ(client.InFlight(), 0u);
    loop.RunFrames(3);  // nothing left to resume
}

// A request that carries a credential follows no redirect: the 3xx comes back as it is.
TEST_F(CurlWebClientTest, RedirectsAreFollowedOnlyWhenTheRequestAllowsIt) {
    server.Get("/moved", [this](const httplib::Request&, httplib::Response& res) {
        res.status = 302;
        res.set_header("Location", server.Url("/target"));
    });
    server.Answer("GET", "/target", 200, "arrived");
    // followRedirects keeps its default here, which is to follow; a caller that wants the 3xx
    // itself has to switch it off.
    WebResponse followed = Fetch(Get(server.Url("/moved")));
    EXPECT_EQ(followed.error, WebErrorKind::None);
    EXPECT_EQ(followed.body, "arrived");

    WebRequest strict = Get(server.Url("/moved"));
    strict.followRedirects = false;
    WebResponse held = Fetch(strict);
    EXPECT_EQ(held.error, WebErrorKind::HttpStatus);
    EXPECT_EQ(held.status, 302);
    std::size_t targets = 0;
    // Both fetches ask for /moved, so only the hits on /target tell them apart: a count of 2 would
    // mean that the strict request was redirected too.
    for (const auto& r : server.Requests()) targets += r.path == "/target" ? 1 : 0;
    EXPECT_EQ(targets, 1u) << "only the first request went on";
}

TEST_F(CurlWebClientTest, ARequestMayCapItsAnswerBelowTheClientsCap) {
    server.Answer("GET", "/big", 200, std::string(5000, 'b'));
    WebRequest capped = Get(server.Url("/big"));
    // This cap holds for the one request: the same 5000 bytes arrive whole through the same client
    // when the next request leaves it out.
    capped.maxResponseBytes = 1000;
    EXPECT_EQ(Fetch(capped).error, WebErrorKind::DataProcessing);
    EXPECT_EQ(Fetch(Get(server.Url("/big"))).body.size(), 5000u);
}
