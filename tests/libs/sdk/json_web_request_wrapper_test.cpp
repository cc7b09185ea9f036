/*
 * Checks how the wrapper builds a JSON request and turns what comes back into either an answer
 * holding a document or a WebRequestError. The first tests use the fake client of SdkWorld and
 * inspect the request handed to it; the fixture further down sends through curl to a loopback
 * server to meet real statuses, redirects, oversized bodies and dead ports. Both go through Await,
 * which pumps the loop until the task completes and flattens result or exception into an Outcome.
 */
#include "libs/sdk/json_web_request_wrapper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/net/curl_web_client.h"
#include "libs/sdk/sdk_runtime.h"
#include "sdk_test_fixture.h"
#include "support/loopback_http_server.h"
#include "support/loopback_sockets.h"

using orvane_sdk::JsonAnswer;
using orvane_sdk::JsonWebRequestWrapper;
using orvane_sdk::RequestFailure;
using orvane_sdk::WebRequestError;

namespace {

// A distinctive value sent as the bearer token, so that searching error messages and log lines for
// it shows whether the header leaked into them.
constexpr const char* kToken = "secret-token-4711";

// The outcome of one request: the answer, or the error it failed with.
struct Outcome {
    // A completed request sets exactly one of answer and failure; both stay empty if the wait ran
    // out.
    std::optional<JsonAnswer> answer;
    std::optional<RequestFailure> failure;
    // Filled from the error only. After a success these keep their defaults, and the status and
    // body are read from the answer.
    long status = 0;
    std::string body;
    std::string message;
};

// The caller's step runs one frame and so decides whether virtual time moves; the 20 s guard runs
// on real time and works even when virtual time stands still.
template <class Step>
Outcome Await(engine::tasks::Task<JsonAnswer> task, Step step) {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!task.IsCompleted() && std::chrono::steady_clock::now() < guard) step();
    Outcome out;
    if (!task.IsCompleted()) {
        // ADD_FAILURE does not leave the function, which a fatal assertion could not do here
        // because a value is returned. The empty Outcome then fails the caller's own checks.
        ADD_FAILURE() << "no outcome within 20 s of real time";
        return out;
    }
    // GetResult rethrows what the request failed with. Any other exception type is not caught here
    // and fails the test.
    try {
        out.answer = task.GetResult();
    } catch (const WebRequestError& e) {
        out.failure = e.Failure();
        out.status = e.Status();
        out.body = e.Body();
        out.message = e.what();
    }
    return out;
}

}  // namespace

TEST(JsonWebRequestWrapper, TheUrlIsTheBaseThenThePathThenTheEncodedQuery) {
    struct Case {
        const char* name;
        orvane_sdk::QueryParams query;
        const char* url;
    } cases[] = {
        {"no pairs, no question mark", {}, "https://config.test/api/v1.0/config"},
        {"two pairs in order", {{"a", "1"}, {"b", "2"}}, "https://config.test/api/v1.0/config?a=1&b=2"},
        {"encoded", {{"locale", "pt BR&x=1"}, {"ü", "a/b"}},
         "https://config.test/api/v1.0/config?locale=pt%20BR%26x%3D1&%C3%BC=a%2Fb"},
    };
    // A new world for each case, so Requests()[0] is that case's own request.
    for (auto& c : cases) {
        sdk_test::SdkWorld w;
        // The smallest answer a GET accepts, since an empty body would be a failure.
        w.web.Enqueue(engine::net::FakeWebClient::Ok("{}"));
        JsonWebRequestWrapper wrapper(w.runtime);
        wrapper.SetBaseUrl("https://config.test/api/v1.0").AddHeader("Authorization", "Bearer x");
        Outcome out = Await(wrapper.Get("/config", c.query), [&] { w.loop.StepFrame(); });
        ASSERT_TRUE(out.answer) << c.name << ": " << out.message;
        ASSERT_EQ(w.web.Requests().size(), 1u);
        const auto& sent = w.web.Requests()[0];
        // In the encoded case the & and = inside a value become %26 and %3D, so they cannot start
        // another pair; a space becomes %20, and ü its two UTF-8 bytes, %C3%BC.
        EXPECT_EQ(sent.url, c.url) << c.name;
        EXPECT_EQ(sent.method, engine::net::HttpMethod::Get);
        // With redirects off, a 3xx comes back to the caller as a status instead of leading to a
        // second request.
        EXPECT_FALSE(sent.followRedirects);
        EXPECT_EQ(sent.timeout, std::chrono::milliseconds(5000));
        EXPECT_EQ(sent.maxResponseBytes, JsonWebRequestWrapper::kMaxAnswerBytes);
        EXPECT_EQ(sent.headers.at("Content-Type"), "application/json");
        EXPECT_EQ(sent.headers.at("Accept"), "application/json");
        EXPECT_EQ(sent.headers.at("Authorization"), "Bearer x");
    }
}

TEST(JsonWebRequestWrapper, HeadersStartWithTheJsonPairAndAddHeaderReplaces) {
    sdk_test::SdkWorld w;
    JsonWebRequestWrapper wrapper(w.runtime);
    ASSERT_EQ(wrapper.Headers().size(), 2u);
    EXPECT_EQ(wrapper.Headers()[0].first, "Content-Type");
    EXPECT_EQ(wrapper.Headers()[1].first, "Accept");
    wrapper.AddHeader("Authorization", "Bearer 1").AddHeader("Authorization", "Bearer 2");
    // Two JSON headers plus one Authorization: the second AddHeader overwrote the value in place,
    // where appending would give four.
    ASSERT_EQ(wrapper.Headers().size(), 3u);
    EXPECT_EQ(wrapper.Headers()[2].second, "Bearer 2");
}

TEST(JsonWebRequestWrapper, OnlyHttpsOrLoopbackHttpIsSent) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://config.example/api", true},     {"HTTPS://config.example", true},
        {"http://127.0.0.1:8080/api", true},      {"http://localhost/api", true},
        {"http://[::1]:99/", true},               {"http://127.1.2.3/", true},
        {"http://config.example/api", false},     {"http://127.0.0.1.evil.example/", false},
        {"http://127.0.0.1@evil.example/", false}, {"https://user@config.example/", false},
        {"ftp://127.0.0.1/", false},              {"", false},
        {"http:///nohost", false},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonWebRequestWrapper::IsAllowedUrl(c.url), c.allowed) << c.url;

    sdk_test::SdkWorld w;
    JsonWebRequestWrapper wrapper(w.runtime);
    // The setter takes the address without complaint; the refusal comes from the request itself,
    // before anything reaches the client.
    wrapper.SetBaseUrl("http://config.example");
    Outcome out = Await(wrapper.Get("/config"), [&] { w.loop.StepFrame(); });
    EXPECT_EQ(out.failure, RequestFailure::Refused);
    EXPECT_TRUE(w.web.Requests().empty());
}

TEST(JsonWebRequestWrapper, PostSendsCompactUtf8AndAnEmptyAnswerIsAnEmptyObject) {
    sdk_test::SdkWorld w;
    // One empty body for the POST and one for the GET below, as the two methods treat it
    // differently.
    w.web.Enqueue(engine::net::FakeWebClient::Ok(""));
    w.web.Enqueue(engine::net::FakeWebClient::Ok(""));
    JsonWebRequestWrapper wrapper(w.runtime);
    wrapper.SetBaseUrl("https://config.test");
    // ordered_json keeps the order of insertion, which lets the body be compared as one exact
    // string. JSON has no NaN, so it is written as null.
    nlohmann::ordered_json data = {{"idfm", "ä"}, {"n", std::nan("")}, {"v", {1, 2}}};
    Outcome posted = Await(wrapper.Post("/variant", data), [&] { w.loop.StepFrame(); });
    ASSERT_TRUE(posted.answer) << posted.message;
    EXPECT_TRUE(posted.answer->document.Root().IsObject());
    EXPECT_EQ(posted.answer->document.Root().Members().size(), 0u);
    EXPECT_EQ(w.web.Requests()[0].body, "{\"idfm\":\"\xC3\xA4\",\"n\":null,\"v\":[1,2]}");
    EXPECT_EQ(w.web.Requests()[0].method, engine::net::HttpMethod::Post);

    Outcome got = Await(wrapper.Get("/config"), [&] { w.loop.StepFrame(); });
    EXPECT_EQ(got.failure, RequestFailure::BadAnswer) << "an empty GET answer is not an object";
}

// The wrapper on the real client against a loopback server: every kind of answer it can get.
class JsonWebRequestWrapperLoopback : public ::testing::Test {
protected:
    void SetUp() override {
        server.Start();
        server.Answer("GET", "/ok", 200, R"({"parameters":[]})", "application/json");
        server.Answer("GET", "/empty-object", 200, "{}", "application/json");
        server.Answer("GET", "/empty", 200, "");
        server.Answer("GET", "/garbage", 200, "<html>not json</html>", "text/html");
        server.Answer("GET", "/array", 200, "[1,2]", "application/json");
        // The target is /ok, so a followed redirect would show up as a 200 object and as one more
        // request for /ok.
        server.Get("/moved", [this](const httplib::Request&, httplib::Response& res) {
            res.status = 301;
            res.set_header("Location", server.Url("/ok"));
        });
        server.Answer("GET", "/missing", 404, R"({"error":"no such config"})", "application/json");
        server.Answer("GET", "/broken", 500, "internal", "text/plain");
        // 3 << 20 is 3145728 characters inside well-formed JSON, so it is the size that fails this
        // answer and not its syntax.
        server.Answer("GET", "/huge", 200, "{\"a\":\"" + std::string(3 << 20, 'x') + "\"}", "application/json");
        // The runtime member was built before SetUp runs, yet this change has to reach it: the
        // hang case expects a time-out after 2 s.
        settings.requestTimeout = std::chrono::milliseconds(2000);
    }
    void TearDown() override { server.Stop(); }

    // The server answers in real time, so virtual time stands still while it may still answer
    // (frames of no length); only a request that is meant to time out lets frames pass.
    Outcome Get(const std::string& base, const std::string& path, orvane_sdk::QueryParams query = {},
                bool letTimePass = false) {
        JsonWebRequestWrapper wrapper(runtime);
        wrapper.SetBaseUrl(base).AddHeader("Authorization", std::string("Bearer ") + kToken);
        return Await(wrapper.Get(path, std::move(query)), [&] {
            if (letTimePass)
                loop.StepFrame();
            else
                loop.Frame(0);
        });
    }

    // Members are destroyed in reverse order, so the runtime, built from the loop, client, clock
    // and settings, goes first and must stay declared last.
    test_support::LoopbackHttpServer server;
    engine::loop::MainLoop loop;
    engine::net::CurlWebClient client{loop};
    engine::loop::ManualWallClock clock;
    orvane_sdk::SdkSettings settings;
    orvane_sdk::SdkRuntime runtime{loop, client, clock, settings};
};

TEST_F(JsonWebRequestWrapperLoopback, EveryAnswerIsAnObjectOrATypedFailure) {
    // Two ways to get no answer: this listener leaves the request hanging until the time-out,
    // while the closed port below refuses the connection at once.
    test_support::SilentTcpListener silent;
    const int closed = test_support::ClosedLoopbackPort();
    const std::string base = "http://127.0.0.1:" + std::to_string(server.Port());
    struct Case {
        const char* name;
        std::string base;
        const char* path;
        std::optional<RequestFailure> failure;  // none: an answer
        // Zero where no usable HTTP answer arrived; for those failures the status is not compared.
        long status;
        const char* body;  // the error's body, when it matters
    } cases[] = {
        {"200 object", base, "/ok", std::nullopt, 200, ""},
        {"200 {}", base, "/empty-object", std::nullopt, 200, ""},
        {"200 empty", base, "/empty", RequestFailure::BadAnswer, 200, ""},
        {"200 garbage", base, "/garbage", RequestFailure::BadAnswer, 200, "<html>not json</html>"},
        {"200 array", base, "/array", RequestFailure::BadAnswer, 200, "[1,2]"},
        {"301 not followed", base, "/moved", RequestFailure::HttpStatus, 301, ""},
        {"404 with its body", base, "/missing", RequestFailure::HttpStatus, 404, R"({"error":"no such config"})"},
        {"500", base, "/broken", RequestFailure::HttpStatus, 500, "internal"},
        {"3 MB", base, "/huge", RequestFailure::Transfer, 0, ""},
        {"hang", "http://127.0.0.1:" + std::to_string(silent.Port()), "/ok", RequestFailure::Timeout, 0, ""},
        {"refused", "http://127.0.0.1:" + std::to_string(closed), "/ok", RequestFailure::Connection, 0, ""},
    };
    // Opened before the first request, so the token search after the loop covers what every case
    // logged.
    engine::log::Capture log;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = server.RequestCount();
        const double start = loop.Time().unscaledTime;
        // Only the hang case lets virtual time pass. In the others a slow server could otherwise
        // lose to the 2 s time-out.
        Outcome out = Get(c.base, c.path, {{"app_version", "1.0"}, {"q", "a b"}}, c.failure == RequestFailure::Timeout);
        if (!c.failure) {
            ASSERT_TRUE(out.answer) << out.message;
            EXPECT_EQ(out.answer->status, c.status);
            EXPECT_TRUE(out.answer->document.Root().IsObject());
        } else {
            ASSERT_TRUE(out.failure) << "succeeded";
            EXPECT_EQ(*out.failure, *c.failure) << out.message;
            // Only these two kinds come with an answer from the server, so only they have a status
            // and body to compare.
            if (*c.failure == RequestFailure::HttpStatus || *c.failure == RequestFailure::BadAnswer) {
                EXPECT_EQ(out.status, c.status);
                EXPECT_EQ(out.body, c.body);
            }
            // An error has to name the path that failed, to be of use in a log, but must not carry
            // the token.
            EXPECT_NE(out.message.find(c.path), std::string::npos) << out.message;
            EXPECT_EQ(out.message.find(kToken), std::string::npos) << out.message;
        }
        if (c.failure == RequestFailure::Timeout) {
            // The tolerance of 0.1 s leaves room for the few frames between the deadline and the
            // completed task.
            EXPECT_NEAR(loop.Time().unscaledTime - start, 2.0, 0.1) << "the configured time-out, on virtual time";
        }
        // Skips the hang and refused cases, whose ports belong to no HTTP server. The 3 MB case
        // stays in: its request arrived even though its answer failed.
        if (c.base == base) {
            // What reached the server: the path with its encoded query, and the bearer token.
            ASSERT_EQ(server.RequestCount(), before + 1);
            const auto sent = server.Requests().back();
            EXPECT_EQ(sent.path, c.path);
            EXPECT_EQ(sent.Header("Authorization"), std::string("Bearer ") + kToken);
            EXPECT_EQ(sent.Header("Accept"), "application/json");
        }
    }
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(kToken), std::string::npos) << line.text;
    // Failed and timed-out requests must leave the count as well as successful ones.
    EXPECT_EQ(runtime.RequestsInFlight(), 0);
    // The redirect was not followed: /ok was asked for once, by its own case.
    int okRequests = 0;
    // Three cases ask for /ok, but two of them go to other ports, so this server sees one.
    for (const auto& r : server.Requests()) okRequests += r.path == "/ok" ? 1 : 0;
    EXPECT_EQ(okRequests, 1);
}

TEST_F(JsonWebRequestWrapperLoopback, TheQueryArrivesDecodedAsSent) {
    server.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
        // nlohmann::json keeps its keys sorted, so the echoed body has one fixed order whatever
        // the order of the parameters.
        nlohmann::json j = nlohmann::json::object();
        for (const auto& [k, v] : req.params) j[k] = v;
        res.set_content(j.dump(), "application/json");
    });
    // Sent unencoded, the second value would split at its & into odd=a and a separate pair named
    // b.
    Outcome out = Get("http://127.0.0.1:" + std::to_string(server.Port()), "/echo",
                      {{"device_locale", "pt"}, {"odd", "a&b=c d"}});
    ASSERT_TRUE(out.answer) << out.message;
    EXPECT_EQ(out.answer->body, R"({"device_locale":"pt","odd":"a&b=c d"})");
}
