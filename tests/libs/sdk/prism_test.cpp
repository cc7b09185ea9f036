/*
 * Drives the whole experiments client against a fake world with its own clock, web service and
 * preferences. FetchConfig fills or reuses the stored document, Activate resolves it and reports
 * new assignments, and the tests then look at the requests sent and the exact strings stored. The
 * world outlives a Launch, so a second Launch on it acts as the next start of the app. Answers
 * must be queued before the call that needs them, and time moves only when a test runs the world
 * or sets the clock.
 */
#include "libs/sdk/prism.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/log/log.h"
#include "libs/sdk/device_props.h"
#include "libs/sdk/orvane.h"
#include "sdk_test_fixture.h"

using engine::net::FakeWebClient;
using orvane_sdk::Prism;

namespace {

// One new-users-only experiment at 100 % with a single variant. The delay then tells the outcome:
// 45 means the variant applied, 30 that the default stayed.
const char* const kDocument =
    R"({"remote_config":{"parameters":[{"id":1,"key":"interDelayAfterRewardInSeconds","value":30,
"description":"","conditions":[]}],"conditions":[]},"experiments":[{"id":7,"name":"delay","description":"",
"status":"running","new_users_only":true,"percentage":100,"segments":[],"performed_events":[],
"variants":[{"id":70,"name":"long","percentage":100,"parameters":[{"key":"interDelayAfterRewardInSeconds",
"value":45,"use_default_value":false}]}]}]})";
// Valid but empty, so a test can tell a newly fetched document from the cached one.
const char* const kOtherDocument = R"({"remote_config":{"parameters":[],"conditions":[]},"experiments":[]})";

constexpr std::int64_t kHour = 3600 * 1000;

// One launch of the SDK and its experiments client on a world that outlives it.
struct Launch {
    // The SDK must finish initializing before the client does, hence the run of the world between
    // the two. The client is built from sdk and random, so both must stay declared before it.
    explicit Launch(sdk_test::SdkWorld& world) : w(world), sdk(w.storage, w.runtime, w.device), prism(sdk, random) {
        engine::tasks::TaskScope scope;
        scope.Run(sdk.Initialize("token-1"));
        w.Run(0.1);
        prism.Initialize();
        // Answers draws that no test has scripted. As a variant draw, 0.5 out of 100 takes the
        // first variant; as an entry roll, 0.5 is within a 100 % share.
        random.SetFallback(0.5f, 0);
    }

    // Moves the world on by the given time and expects the task to be done by then. A faulted task
    // throws from GetResult, so tests that expect a fault run the world themselves.
    template <class T>
    T Await(engine::tasks::Task<T> task, double seconds = 1) {
        w.Run(seconds);
        EXPECT_TRUE(task.IsCompleted());
        return task.GetResult();
    }

    // Held by reference: the preferences have to survive this launch for the next one to find
    // them.
    sdk_test::SdkWorld& w;
    engine::random::ScriptedRandom random;
    orvane_sdk::Orvane sdk;
    Prism prism;
};

// Adds the prefix under which the SDK's keys lie in the preferences, so tests can name just the
// module's part.
std::string Stored(sdk_test::SdkWorld& w, const char* moduleKey) {
    return w.preferences.GetString(std::string("@ORVANE_SDK/") + moduleKey);
}

}  // namespace

TEST(Prism, TheCacheServesForItsDurationOnTheWallClock) {
    sdk_test::SdkWorld w;
    Launch launch(w);
    w.web.Enqueue(FakeWebClient::Ok(kDocument));
    // Read before the fetch, because the stored fetch time is compared with it to the millisecond.
    const std::int64_t fetchedAt = w.clock.NowUnixMs();
    launch.Await(launch.prism.FetchConfig(3600));
    // An ASSERT, since the next lines index the first request and would read past the end of an
    // empty list.
    ASSERT_EQ(w.web.Requests().size(), 1u);
    EXPECT_EQ(w.web.Requests()[0].url, "https://config.test/api/v1.0/config");
    EXPECT_EQ(w.web.Requests()[0].headers.at("Authorization"), "Bearer token-1");
    // The body is stored as received, not written out again from the parsed document.
    EXPECT_EQ(Stored(w, "PRISM/FC"), kDocument);
    EXPECT_EQ(Stored(w, "PRISM/FT"), std::to_string(fetchedAt));

    w.clock.Set(fetchedAt + 3599 * 1000 + 999);  // 3599 whole seconds
    launch.Await(launch.prism.FetchConfig(3600));
    EXPECT_EQ(w.web.Requests().size(), 1u) << "3599 s: the cache serves";
    // The cache is now 3601 s old against a duration of 3600, so the queued answer is used.
    w.clock.Set(fetchedAt + 3601 * 1000);
    w.web.Enqueue(FakeWebClient::Ok(kOtherDocument));
    engine::data::Document fresh = launch.Await(launch.prism.FetchConfig(3600));
    EXPECT_EQ(w.web.Requests().size(), 2u) << "3601 s: fetched again";
    EXPECT_EQ(Stored(w, "PRISM/FC"), kOtherDocument);
    EXPECT_EQ(fresh.Root()["experiments"].Size(), 0u);

    // A fetch time in the future, or none at all, counts as expired.
    w.preferences.SetString("@ORVANE_SDK/PRISM/FT", std::to_string(w.clock.NowUnixMs() + kHour));
    w.web.Enqueue(FakeWebClient::Ok(kOtherDocument));
    launch.Await(launch.prism.FetchConfig(3600));
    EXPECT_EQ(w.web.Requests().size(), 3u);
    // The document itself is still stored; without its fetch time the age is unknown and the
    // service is asked again.
    w.preferences.DeleteKey("@ORVANE_SDK/PRISM/FT");
    w.web.Enqueue(FakeWebClient::Ok(kOtherDocument));
    launch.Await(launch.prism.FetchConfig(3600));
    EXPECT_EQ(w.web.Requests().size(), 4u);
}

// Whatever goes wrong with the answer, the old document is served, the cause is logged, and both
// the document and its fetch time stay as they were. Leaving the time alone keeps the cache
// expired, so a later fetch tries the service again.
TEST(Prism, AFailedFetchKeepsTheCacheByteForByte) {
    struct Case {
        const char* name;
        std::optional<engine::net::WebResponse> answer;  // none: the service never answers
        const char* logged;
    } cases[] = {
        {"500", FakeWebClient::Status(500, "{}"), "HTTP 500"},
        {"time-out", std::nullopt, "timed out"},
        {"garbage", FakeWebClient::Ok("<html>"), "not JSON"},
        {"not an object", FakeWebClient::Ok("[1]"), "not a JSON object"},
        {"a broken document", FakeWebClient::Ok(R"({"remote_config":{"parameters":[],"conditions":[]},"experiments":[
             {"id":2,"name":"","description":"","status":"paused"}]})"),
         "/experiments/0/status"},
        {"refused", FakeWebClient::Error(engine::net::WebErrorKind::Connection, "connection refused"),
         "connection refused"},
    };
    // The extra space and newline would vanish if the client parsed the document and wrote it
    // back, so the comparison below would notice.
    const std::string cached = std::string(" ") + kDocument + "\n";  // as it was stored, spacing and all
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        sdk_test::SdkWorld w;
        // Two hours old against a duration of one hour: expired, so the service must be asked.
        const std::string fetchTime = std::to_string(w.clock.NowUnixMs() - 2 * kHour);
        w.preferences.SetString("@ORVANE_SDK/PRISM/FC", cached);
        w.preferences.SetString("@ORVANE_SDK/PRISM/FT", fetchTime);
        Launch launch(w);
        if (c.answer) w.web.Enqueue(*c.answer);
        else w.web.EnqueueSilence();
        // Starts after the launch, so messages from initialization cannot satisfy the check.
        engine::log::Capture log;
        // Six seconds rather than the usual one, to leave room for the request that has to time
        // out.
        engine::data::Document served = launch.Await(launch.prism.FetchConfig(3600), 6);
        EXPECT_EQ(w.web.Requests().size(), 1u);
        EXPECT_TRUE(log.Contains(engine::log::Level::Error, c.logged));
        EXPECT_EQ(Stored(w, "PRISM/FC"), cached);
        EXPECT_EQ(Stored(w, "PRISM/FT"), fetchTime);
        // Experiment 7 exists in the cached document and in none of the answers, which proves
        // where the result came from.
        EXPECT_EQ(served.Root()["experiments"][0].Get<int>("id"), 7);
    }

    // No cache and no network: the fetch fails, naming the empty cache.
    sdk_test::SdkWorld w;
    Launch launch(w);
    w.web.Enqueue(FakeWebClient::Status(503));
    // Await is not used here because it would rethrow the fault before it could be examined.
    auto task = launch.prism.FetchConfig(3600);
    w.Run(1);
    ASSERT_TRUE(task.IsFaulted());
    try {
        task.GetResult();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Config cache is empty");
    }
}

// Three launches share one world. The first assigns a variant but fails to report it, the second
// reports it again and saves it, and the third has nothing left to send. The value is 45 in all
// three.
TEST(Prism, AssignmentsAreReportedThenSavedAndAFailedReportIsSentAgain) {
    sdk_test::SdkWorld w;
    // With the document already stored, Activate needs no fetch, and each request counted below is
    // a report.
    w.preferences.SetString("@ORVANE_SDK/PRISM/FC", kDocument);
    w.preferences.SetString("@ORVANE_SDK/PRISM/FT", std::to_string(w.clock.NowUnixMs()));
    std::string idfm;
    {
        Launch first(w);
        first.prism.Initialize();  // a second call changes nothing: still the first launch
        EXPECT_TRUE(first.prism.Storage()->IsFirstLaunch());
        EXPECT_EQ(w.preferences.GetInt("@ORVANE_SDK/PRISM/INFL"), 1);
        // Kept to build the expected body: the report must carry the same identifier the SDK
        // holds.
        idfm = *first.sdk.DeviceProps().GetIDFM();
        w.web.Enqueue(FakeWebClient::Status(500));
        engine::log::Capture log;
        orvane_sdk::PrismConfig config = first.Await(first.prism.Activate());
        // The player gets the variant even though the service refused the report.
        EXPECT_EQ(config.GetValue("interDelayAfterRewardInSeconds").LongValue(), 45) << "applied for this run";
        EXPECT_EQ(config.GetValue("unknown").LongValue(), 0);
        EXPECT_FALSE(config.HasValue("unknown"));
        EXPECT_TRUE(log.Contains(engine::log::Level::Error, "Experiment variants not reported"));
        ASSERT_EQ(w.web.Requests().size(), 1u);
        EXPECT_EQ(w.web.Requests()[0].url, "https://config.test/api/v1.0/experiment-variant");
        EXPECT_EQ(w.web.Requests()[0].body, R"({"idfa":"","idfv":")" + w.device.deviceId + R"(","idfm":")" + idfm +
                                                R"(","variants":[{"experiment_id":7,"variant_id":70}]})");
        // One draw for the variant and one for the entry roll.
        EXPECT_EQ(first.random.FloatDraws(), 2);
        w.Run(1);
        // PV holds assignments still to be reported and SV those already reported, so a failed
        // report leaves PV filled and SV absent.
        EXPECT_EQ(Stored(w, "PRISM/PV"), R"({"7":70})");
        EXPECT_FALSE(w.preferences.HasKey("@ORVANE_SDK/PRISM/SV"));
    }
    {
        // Not a first launch any more: the new-users-only variant still applies, unrolled, and is sent again.
        Launch second(w);
        EXPECT_FALSE(second.prism.Storage()->IsFirstLaunch());
        w.web.Enqueue(FakeWebClient::Ok(""));
        // Runs for only 0.1 s, so the checks on stored keys fail if the save waits for a later
        // write.
        orvane_sdk::PrismConfig config = second.Await(second.prism.Activate(), 0.1);
        EXPECT_EQ(config.GetValue("interDelayAfterRewardInSeconds").LongValue(), 45);
        // The pending assignment is reused as it is; a new draw could move the player to another
        // variant.
        EXPECT_EQ(second.random.FloatDraws(), 0);
        ASSERT_EQ(w.web.Requests().size(), 2u);
        EXPECT_NE(w.web.Requests()[1].body.find(R"("variants":[{"experiment_id":7,"variant_id":70}])"),
                  std::string::npos);
        // Saved as soon as the report went through, not a debounce later: a kill now loses nothing.
        EXPECT_EQ(Stored(w, "PRISM/SV"), R"({"7":70})");
        EXPECT_FALSE(w.preferences.HasKey("@ORVANE_SDK/PRISM/PV"));
    }
    {
        // No answer is queued: the assignment comes from SV, and a report would raise the request
        // count above 2.
        Launch third(w);
        orvane_sdk::PrismConfig config = third.Await(third.prism.Activate());
        EXPECT_EQ(config.GetValue("interDelayAfterRewardInSeconds").LongValue(), 45);
        EXPECT_EQ(w.web.Requests().size(), 2u) << "nothing new to report";
    }
}

TEST(Prism, AnExclusionIsStoredAndABrokenCacheFailsActivation) {
    sdk_test::SdkWorld w;
    std::string zero = kDocument;
    // Replaces the first match, which is the experiment's own share; the variant's comes later in
    // the text and keeps its 100. The 16 is the length of "percentage":100 with its quotes.
    zero.replace(zero.find("\"percentage\":100"), 16, "\"percentage\":0");
    // No fetch time is stored beside it, and Activate still works: the age of the cache matters to
    // FetchConfig, not here.
    w.preferences.SetString("@ORVANE_SDK/PRISM/FC", zero);
    Launch launch(w);
    orvane_sdk::PrismConfig config = launch.Await(launch.prism.Activate());
    EXPECT_EQ(config.GetValue("interDelayAfterRewardInSeconds").LongValue(), 30);
    // An exclusion is kept on the device and not reported.
    EXPECT_TRUE(w.web.Requests().empty());
    EXPECT_EQ(Stored(w, "PRISM/SE"), R"({"7":true})");

    // Activate reads the stored document again on each call, so this replacement takes effect
    // without a new launch.
    w.preferences.SetString("@ORVANE_SDK/PRISM/FC",
                            R"({"remote_config":{"parameters":[{"id":1}],"conditions":[]},"experiments":[]})");
    auto task = launch.prism.Activate();
    w.Run(0.1);
    ASSERT_TRUE(task.IsFaulted());
    try {
        task.GetResult();
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("/remote_config/parameters/0/key"), std::string::npos) << e.what();
    }
}

TEST(Prism, WithoutTheSdkItLogsAndStaysUnusable) {
    sdk_test::SdkWorld w;
    engine::random::ScriptedRandom random;
    // Initialize is deliberately not called on it, which is also why Launch cannot be used here.
    orvane_sdk::Orvane sdk(w.storage, w.runtime, w.device);
    Prism prism(sdk, random);
    engine::log::Capture log;
    prism.Initialize();
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "Prism require OrvaneSdk initialization"));
    EXPECT_FALSE(prism.IsInitialized());
    // The failed attempt must not use up the first launch, or new-users-only experiments would
    // later turn the player away.
    EXPECT_FALSE(w.preferences.HasKey("@ORVANE_SDK/PRISM/INFL"));
    // Faults at once, without the world being run.
    auto task = prism.FetchConfig(3600);
    EXPECT_TRUE(task.IsFaulted());
}

// Without an address or a token there is nobody to report to. The variant must still apply, and
// the assignment must stay pending for a later launch.
TEST(Prism, WithoutAServiceOriginOrTokenNothingIsSentAndAssignmentsWait) {
    for (const bool noOrigin : {true, false}) {
        SCOPED_TRACE(noOrigin ? "no origin" : "no token");
        sdk_test::SdkWorld w;
        if (noOrigin) w.settings.remoteConfigOrigin.clear();
        w.preferences.SetString("@ORVANE_SDK/PRISM/FC", kDocument);
        engine::random::ScriptedRandom random;
        random.SetFallback(0.5f, 0);
        // Built by hand because Launch always passes a token.
        orvane_sdk::Orvane sdk(w.storage, w.runtime, w.device);
        Prism prism(sdk, random);
        engine::tasks::TaskScope scope;
        scope.Run(sdk.Initialize(noOrigin ? "token-1" : ""));
        w.Run(0.1);
        prism.Initialize();
        // The cache has no fetch time and counts as expired, yet the fetch must finish without
        // sending a request.
        auto fetch = prism.FetchConfig(3600);
        w.Run(0.1);
        ASSERT_TRUE(fetch.IsCompleted());
        auto activate = prism.Activate();
        w.Run(0.1);
        ASSERT_TRUE(activate.IsCompleted());
        EXPECT_TRUE(w.web.Requests().empty());
        EXPECT_EQ(activate.GetResult().GetValue("interDelayAfterRewardInSeconds").LongValue(), 45);
        // Still under the pending key, as after a failed report.
        EXPECT_EQ(Stored(w, "PRISM/PV"), R"({"7":70})");
    }
}

// The first text is broken JSON, the second is valid JSON without the required content; both count
// as unreadable.
TEST(Prism, AFreshButUnreadableCacheIsFetchedAgain) {
    struct Case {
        const char* name;
        const char* stored;
    } cases[] = {{"cut short", R"({"remote_config":{"parame)"}, {"not a document", R"({"remote_config":{}})"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sdk_test::SdkWorld w;
        w.preferences.SetString("@ORVANE_SDK/PRISM/FC", c.stored);
        // Stamped as fetched just now, so age alone would let the cache serve and only its content
        // can cause the request.
        w.preferences.SetString("@ORVANE_SDK/PRISM/FT", std::to_string(w.clock.NowUnixMs()));
        Launch launch(w);
        w.web.Enqueue(FakeWebClient::Ok(kOtherDocument));
        engine::log::Capture log;
        launch.Await(launch.prism.FetchConfig(3600));
        EXPECT_EQ(w.web.Requests().size(), 1u);
        EXPECT_TRUE(log.Contains(engine::log::Level::Error, "Remote config cache unreadable: @ORVANE_SDK/PRISM/FC"));
        // The new document replaces the unreadable one, so the next fetch can use the cache again.
        EXPECT_EQ(Stored(w, "PRISM/FC"), kOtherDocument);
    }
}
