/*
 * Runs a collector on virtual time against a scripted web client and checks which requests leave,
 * which entries stay queued and what text the preferences hold. The fixture's world owns the
 * clock, loop, web client and preferences, so the SDK and the collector can be torn down and built
 * again on top of it. A test calls Start, initialises the collector, tracks events and runs the
 * loop, since later passes, answers and debounced writes need frames to pass. The world's clock
 * stamps the events, while the loop's time is what the waits between passes are measured in.
 */
#include "libs/sdk/kestrel/kestrel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../sdk_test_fixture.h"
#include "engine/log/log.h"
#include "libs/sdk/orvane.h"
#include "libs/sdk/storage.h"
#include "libs/sdk/user_props.h"

namespace orvane_sdk::kestrel {
namespace {

using Json = nlohmann::ordered_json;
using engine::net::FakeWebClient;

// An SDK on virtual time whose collector answers from a script; the world outlives restarts.
class KestrelTest : public ::testing::Test {
protected:
    KestrelTest() { w.settings.collectorOrigin = "https://collector.test"; }

    // The collector is built only once the SDK is up. The ASSERT returns from Start alone, not
    // from the test, so after a failed initialisation the test body goes on with an empty kestrel
    // pointer.
    void Start() {
        sdk = std::make_unique<Orvane>(w.storage, w.runtime, w.device);
        engine::tasks::TaskScope scope;
        scope.Run(sdk->Initialize("secret-token"));
        w.Run(0.1);
        ASSERT_TRUE(sdk->IsInitialized());
        kestrel = std::make_unique<Kestrel>(*sdk);
        // A fixed seed keeps the jittered waits the same from run to run, so the timing checks do
        // not hang on chance.
        kestrel->SeedJitter(7);
    }
    // The process ends: what was written stays in the preferences.
    void Stop() {
        // The collector goes first because it was built on *sdk.
        kestrel.reset();
        sdk.reset();
    }
    // Matches the end of the URL, so the origin plays no part. The pointers lead into the client's
    // own request list: fetch them again after running the loop instead of keeping them.
    std::vector<const engine::net::WebRequest*> Posts(std::string_view path) const {
        std::vector<const engine::net::WebRequest*> out;
        for (const auto& r : w.web.Requests())
            if (r.url.ends_with(path)) out.push_back(&r);
        return out;
    }
    // The ordered parse keeps the fields as they were sent, which lets tests compare their order.
    static Json Body(const engine::net::WebRequest* r) { return Json::parse(r->body); }
    // Unscaled times at which event posts went out.
    std::vector<double> PostTimes(int count, double maxSeconds) {
        std::vector<double> times;
        // Posts made before the call are not counted; only a rise above this number adds a time.
        std::size_t seen = Posts("/collector/event").size();
        w.loop.RunUntil(
            [&] {
                // Checked again as the loop runs. Two posts seen in one check would give a single
                // time.
                const std::size_t now = Posts("/collector/event").size();
                if (now != seen) {
                    seen = now;
                    times.push_back(w.loop.Time().unscaledTime);
                }
                return static_cast<int>(times.size()) >= count;
            },
            static_cast<std::uint64_t>(maxSeconds * 60));
        // May hold fewer than count times when the limit of maxSeconds * 60 frames runs out first,
        // so callers assert the size.
        return times;
    }
    // Initialises the collector and lets its first pass (the __last_session__ property, sent at
    // once) go through, so the test starts from an empty queue and a good pass.
    void InitializeAndDrain() {
        // The accepting responder stays in place afterwards; a test that wants failures sets its
        // own after this call.
        w.web.SetResponder([](const engine::net::WebRequest&) { return FakeWebClient::Ok(); });
        kestrel->Initialize();
        w.Run(0.2);
        ASSERT_TRUE(kestrel->GetStorage()->UserProps().Empty());
    }
    // Runs until `count` event posts have gone out in all.
    void WaitForEventPosts(std::size_t count, double maxSeconds = 60) {
        // The count takes in every event post since the world was made, also those from before a
        // restart. Running out of time is not reported here, so callers check the posts
        // themselves.
        w.loop.RunUntil([&] { return Posts("/collector/event").size() >= count; },
                        static_cast<std::uint64_t>(maxSeconds * 60));
        w.Run(0.1);  // the answer
    }
    // Reads the stored text, not the live queue. Writes are debounced, so run the loop first; an
    // absent key reads as an empty object.
    Json StoredEvents() {
        return Json::parse(w.preferences.GetString(Storage::Key(KestrelStorage::kEventsKey), "{}"));
    }

    // Declared first and so destroyed last, after the collector and the SDK that were built on it.
    sdk_test::SdkWorld w;
    std::unique_ptr<Orvane> sdk;
    std::unique_ptr<Kestrel> kestrel;
};

TEST_F(KestrelTest, RequiresTheSdk) {
    Orvane idle(w.storage, w.runtime, w.device);
    Kestrel collector(idle);
    engine::log::Capture log;
    collector.Initialize();
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "Kestrel require OrvaneSdk initialization"));
    EXPECT_FALSE(collector.IsInitialized());
    collector.TrackEvent("ignored");
    // Ten seconds is longer than the usual 4 s between passes, so a pass would have shown itself.
    w.Run(10);
    EXPECT_TRUE(w.web.Requests().empty());
}

TEST_F(KestrelTest, BothBodiesInFieldOrderWithTheBearerToken) {
    Start();
    w.web.SetResponder([](const engine::net::WebRequest&) { return FakeWebClient::Ok(); });
    // Set before Initialize, because __last_session__ takes its value from the clock at that
    // moment.
    w.clock.Set(1'767'225'600'000);
    kestrel->Initialize();  // __last_session__ is the first property
    // JSON has no NaN, so "bad" has to arrive as null while the rest of the event stays intact.
    kestrel->TrackEvent("session_first", Json{{"n", 1}, {"bad", std::numeric_limits<double>::quiet_NaN()}});
    kestrel->SetUserProperty("level", 3);
    kestrel->SetUserProperty("level", 4);
    kestrel->SetUserProperty("__device_type__", "spoofed");
    // The first pass ran at once, inside Initialize, with __last_session__ alone; the rest goes 4 s on.
    w.Run(4.2);
    const auto events = Posts("/collector/event");
    const auto props = Posts("/collector/user-property");
    ASSERT_EQ(events.size(), 1u);
    // One property post left from inside Initialize, the other with the pass 4 s later. The first
    // pass had no events yet, hence the single event post.
    ASSERT_EQ(props.size(), 2u);
    EXPECT_EQ(Body(props[0])["user_properties"]["__last_session__"], 1'767'225'600'000);
    EXPECT_EQ(events[0]->url, "https://collector.test/collector/event");
    EXPECT_EQ(events[0]->headers.at("Authorization"), "Bearer secret-token");
    EXPECT_FALSE(events[0]->followRedirects);

    const Json e = Body(events[0]);
    std::vector<std::string> keys;
    for (const auto& [k, v] : e.items()) keys.push_back(k);
    // Versions stand at the top level for events; the property body below carries them inside
    // user_properties instead.
    EXPECT_EQ(keys, (std::vector<std::string>{"platform", "idfa", "idfv", "idfm", "appsflyer_uid", "app_version",
                                              "os_version", "events"}));
    EXPECT_EQ(e["app_version"], "1.2.3");
    EXPECT_EQ(e["appsflyer_uid"], "");
    EXPECT_EQ(e["events"].dump(),
              R"([{"event_name":"session_first","event_params":{"n":1,"bad":null},"event_time_ms":1767225600000}])");

    const Json p = Body(props[1]);
    keys.clear();
    for (const auto& [k, v] : p.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"platform", "idfa", "idfv", "idfm", "appsflyer_uid", "user_properties"}));
    keys.clear();
    for (const auto& [k, v] : p["user_properties"].items()) keys.push_back(k);
    // The test's own property comes first, then the device's. __last_session__ is missing because
    // the first pass already delivered it.
    EXPECT_EQ(keys, (std::vector<std::string>{"level", "__app_version__", "__device_type__",
                                              "__device_vendor__", "__device_country__", "__device_locale__",
                                              "__os_version__", "__geo_city__", "__geo_country__"}));
    EXPECT_EQ(p["user_properties"]["level"], 4);  // the later value
    EXPECT_EQ(p["user_properties"]["__device_type__"], "phone");  // the device wins
    EXPECT_TRUE(p["user_properties"]["__geo_city__"].is_null());

    // Accepted: both queues empty, and stored so after the write.
    w.Run(0.6);
    EXPECT_EQ(kestrel->GetStorage()->Events().Size(), 0u);
    EXPECT_EQ(StoredEvents().dump(), "{}");
    // The SDK's own counters and properties follow.
    EXPECT_EQ(sdk->UserProps().EventCounters().at("session_first"), 1);
    EXPECT_EQ(sdk->UserProps().UserProperties()["level"], 4);
}

TEST_F(KestrelTest, SameMillisecondKeysGetLeadingZerosAndAllAreSent) {
    Start();
    // Refusing each post keeps the entries in the queue, so their keys and stored form can be
    // looked at.
    w.web.SetResponder([](const engine::net::WebRequest&) { return FakeWebClient::Status(503); });
    // All three events share this millisecond. "1000" is taken by the first, so the second gets
    // "01000" and the third "001000".
    w.clock.Set(1000);
    kestrel->Initialize();
    kestrel->TrackEvent("a");
    kestrel->TrackEvent("b");
    kestrel->TrackEvent("c");
    const auto& entries = kestrel->GetStorage()->Events().Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "1000");
    EXPECT_EQ(entries[1].key, "01000");
    EXPECT_EQ(entries[2].key, "001000");
    // Long enough for the debounced write, and shorter than the wait of at least 8 s that follows
    // the failed first pass.
    w.Run(1);
    const Json stored = StoredEvents();
    EXPECT_EQ(stored.dump(), R"({"1000":{"Name":"a","Params":null,"Timestamp":1000},)"
                             R"("01000":{"Name":"b","Params":null,"Timestamp":1000},)"
                             R"("001000":{"Name":"c","Params":null,"Timestamp":1000}})");
    WaitForEventPosts(1);
    const auto posts = Posts("/collector/event");
    ASSERT_FALSE(posts.empty());
    EXPECT_EQ(Body(posts.back())["events"].size(), 3u);
}

TEST_F(KestrelTest, FailedPassesWaitLongerWithJitterThenFourSecondsAfterSuccess) {
    Start();
    InitializeAndDrain();
    int eventPosts = 0;
    w.web.SetResponder([&](const engine::net::WebRequest& r) {
        if (r.url.ends_with("/collector/event")) ++eventPosts;
        // Event posts 1 to 6 fail and the seventh is accepted, which gives six gaps to measure.
        return eventPosts <= 6 ? FakeWebClient::Status(503) : FakeWebClient::Ok();
    });
    kestrel->TrackEvent("e");
    // The six waits add up to 104 s, or 130 s with full jitter, so 300 s leaves ample room.
    const std::vector<double> times = PostTimes(7, 300);
    ASSERT_EQ(times.size(), 7u);
    // After n bad passes in a row: min(n, 5) * 4 s + 4 s, plus 0-25 % (answers take a frame).
    const double bases[] = {8, 12, 16, 20, 24, 24};
    bool jittered = false;
    for (int i = 0; i < 6; ++i) {
        const double gap = times[i + 1] - times[i];
        EXPECT_GE(gap, bases[i]) << i;
        // For the first gap: 8 * 1.25 + 0.1, so at most 10.1 s.
        EXPECT_LE(gap, bases[i] * 1.25 + 0.1) << i;
        // An excess above 0.2 s is more than the frame an answer takes, so it must come from the
        // jitter.
        jittered |= gap > bases[i] + 0.2;
    }
    EXPECT_TRUE(jittered) << "every wait was the bare formula";
    EXPECT_EQ(kestrel->CollectingErrorsCounter(), 0);
    EXPECT_TRUE(kestrel->GetStorage()->Events().Empty());
    kestrel->TrackEvent("after");
    // Starts counting from the seven posts already made, so next[0] is the post carrying "after".
    const std::vector<double> next = PostTimes(1, 10);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_NEAR(next[0] - times[6], 4, 0.1);
}

TEST_F(KestrelTest, StatusesDecideWhetherABatchStaysOrGoes) {
    // One answer from the collector and whether the event must still be queued after it, ready to
    // be sent again.
    struct Case {
        FakeWebClient::Responder answer;
        bool kept;
        const char* what;
    };
    // Statuses below 300 are built as a success with an empty body, the others as an error status.
    const auto status = [](long s) {
        return [s](const engine::net::WebRequest&) {
            return s < 300 ? FakeWebClient::Ok("", s) : FakeWebClient::Status(s);
        };
    };
    const Case cases[] = {
        {status(200), false, "200 empty"},
        {[](const engine::net::WebRequest&) { return FakeWebClient::Ok("not json"); }, false, "2xx garbage"},
        {status(204), false, "204"},
        {status(301), true, "3xx is not followed and not delivery"},
        {status(408), true, "408"},
        {status(429), true, "429"},
        {status(500), true, "500"},
        {status(503), true, "503"},
        {status(400), false, "400 drops the batch"},
        {status(404), false, "404"},
        {[](const engine::net::WebRequest&) { return FakeWebClient::Error(engine::net::WebErrorKind::Connection); },
         true, "refused"},
        {[](const engine::net::WebRequest&) { return std::optional<engine::net::WebResponse>(); }, true, "hang"},
    };
    // Each case gets its own world, so no queue or growing wait carries over from the one before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sdk_test::SdkWorld fresh;
        fresh.settings.collectorOrigin = "https://collector.test";
        // The "hang" case needs a short time-out: the post leaves at about 4 s and gives up at
        // about 5 s, inside the 5.5 s run below.
        fresh.settings.requestTimeout = std::chrono::milliseconds(1000);
        Orvane s(fresh.storage, fresh.runtime, fresh.device);
        {
            engine::tasks::TaskScope scope;
            scope.Run(s.Initialize("t"));
            fresh.Run(0.1);
        }
        Kestrel k(s);
        // The first pass must succeed, or the longer wait after a failure would push the event's
        // post past the end of the run.
        fresh.web.SetResponder([](const engine::net::WebRequest&) { return FakeWebClient::Ok(); });
        k.Initialize();
        fresh.Run(0.2);
        fresh.web.SetResponder(c.answer);
        engine::log::Capture log;
        k.TrackEvent("x");
        fresh.Run(5.5);
        EXPECT_EQ(k.GetStorage()->Events().Size(), c.kept ? 1u : 0u);
        // Worked out from the label, so rewording "400 drops the batch" or "404" in the table
        // changes what is expected here.
        const bool rejected = std::string(c.what).find("drops") != std::string::npos || std::string(c.what) == "404";
        EXPECT_EQ(log.Contains(engine::log::Level::Error, "that batch is dropped"), rejected);
        for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("t\""), std::string::npos);
    }
}

TEST_F(KestrelTest, EventsTrackedDuringAPassGoInTheNext) {
    Start();
    InitializeAndDrain();
    w.web.SetLatencyFrames(30);  // half a second in flight
    kestrel->TrackEvent("first");
    // The limit is in frames: 600 of them are 10 s, enough for the pass due within 4 s.
    w.loop.RunUntil([&] { return Posts("/collector/event").size() == 1; }, 600);  // the pass is in flight
    w.clock.AdvanceMs(100);
    kestrel->TrackEvent("during");
    // Longer than the half second in flight, so the answer is in. It must remove only the entries
    // that were in the sent batch; "during" was queued later and stays.
    w.Run(0.6);
    ASSERT_EQ(kestrel->GetStorage()->Events().Size(), 1u);
    EXPECT_EQ(kestrel->GetStorage()->Events().Entries()[0].data.Name, "during");
    WaitForEventPosts(2);
    // The helper's own 0.1 s is shorter than the flight, so the second answer needs this extra
    // time.
    w.Run(0.5);
    const auto posts = Posts("/collector/event");
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(Body(posts[1])["events"][0]["event_name"], "during");
    EXPECT_TRUE(kestrel->GetStorage()->Events().Empty());
}

TEST_F(KestrelTest, ARestartResendsStoredEntriesWithTheirOriginalTimes) {
    w.web.SetResponder([](const engine::net::WebRequest&) { return FakeWebClient::Status(503); });
    Start();
    w.clock.Set(5000);
    kestrel->Initialize();
    kestrel->TrackEvent("old", Json{{"k", "v"}});
    w.Run(1);  // the debounced write has committed
    const int saves = w.preferences.SaveCount();
    EXPECT_GE(saves, 1);
    // The event was still undelivered, so the stored text is all that the next start has to go on.
    Stop();

    // Far from 5000, so the time checked below can only have come from the stored entry.
    w.clock.Set(99'000);
    w.web.SetResponder([](const engine::net::WebRequest&) { return FakeWebClient::Ok(); });
    Start();
    kestrel->Initialize();
    w.Run(0.2);  // stored entries go in the first pass, at once
    const auto posts = Posts("/collector/event");
    ASSERT_FALSE(posts.empty());
    EXPECT_EQ(Body(posts.back())["events"].dump(),
              R"([{"event_name":"old","event_params":{"k":"v"},"event_time_ms":5000}])");
}

TEST_F(KestrelTest, UnreadableStoredEntriesAreLeftOutAndTheGoodOnesSurvive) {
    // Five entries, stored newest first. Three must be refused: "11" has a number for its name,
    // "x" is not a time and "13" has an array for its params.
    w.preferences.SetString(Storage::Key(KestrelStorage::kEventsKey),
                            R"({"20":{"Name":"late","Params":null,"Timestamp":20},)"
                            R"("10":{"Name":"early","Params":{"a":1},"Timestamp":10},)"
                            R"("11":{"Name":7,"Params":null,"Timestamp":11},)"
                            R"("x":{"Name":"badkey","Params":null,"Timestamp":12},)"
                            R"("13":{"Name":"p","Params":[1],"Timestamp":13}})");
    // Stored entries are posted in the first pass, inside Initialize; a success would empty the
    // queue before it can be checked.
    w.web.SetResponder([](const engine::net::WebRequest&) { return FakeWebClient::Status(503); });
    Start();
    engine::log::Capture log;
    kestrel->Initialize();
    const auto& entries = kestrel->GetStorage()->Events().Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].data.Name, "early");  // oldest first
    EXPECT_EQ(entries[1].data.Name, "late");
    EXPECT_EQ(log.Count(engine::log::Level::Error), 3u);
    // The stored text is put aside under a second key when part of it could not be read.
    EXPECT_TRUE(w.preferences.HasKey(Storage::Key(KestrelStorage::kEventsKey) + ".unreadable"));
}

TEST_F(KestrelTest, ABacklogGoesOutInBatchesOfFiveHundredWithoutWaiting) {
    Start();
    InitializeAndDrain();
    for (int i = 0; i < 1200; ++i) {
        kestrel->TrackEvent("e" + std::to_string(i));
        // A new millisecond for each event gives each its plain time as key, without leading
        // zeros.
        w.clock.AdvanceMs(1);
    }
    // With 4 s between batches the third would leave at about 12 s, so the 10 s limit shows that a
    // full batch is followed at once.
    WaitForEventPosts(3, 10);
    const auto posts = Posts("/collector/event");
    ASSERT_EQ(posts.size(), 3u);
    const std::size_t sizes[] = {500, 500, 200};
    // Runs on across the three posts, so order is checked over the whole backlog and not just
    // within a batch.
    int next = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const Json events = Body(posts[i])["events"];
        ASSERT_EQ(events.size(), sizes[i]);
        for (const auto& e : events) EXPECT_EQ(e["event_name"], "e" + std::to_string(next++));
    }
    EXPECT_TRUE(kestrel->GetStorage()->Events().Empty());
}

TEST_F(KestrelTest, AFullQueueDropsItsOldestWithOneWarning) {
    Start();
    // Clearing it after Start still works, because the collector has yet to be initialised.
    w.settings.collectorOrigin.clear();  // offline: nothing leaves the queue
    engine::log::Capture log;
    kestrel->Initialize();
    EXPECT_TRUE(log.Contains("no collector origin or token"));
    // Three more than fit, so the events with i = 0, 1 and 2 fall out and 3 becomes the oldest.
    for (std::size_t i = 0; i < KestrelStorage::kMaxEntries + 3; ++i) {
        kestrel->TrackEvent("e", Json{{"i", i}});
        w.clock.AdvanceMs(1);
    }
    const auto& entries = kestrel->GetStorage()->Events().Entries();
    EXPECT_EQ(entries.size(), KestrelStorage::kMaxEntries);
    EXPECT_EQ(entries.front().data.Params["i"], 3);
    // Three entries were dropped, yet the warning must not repeat for each of them.
    EXPECT_EQ(log.Count(engine::log::Level::Warning), 1u);
    w.Run(1);
    EXPECT_TRUE(w.web.Requests().empty());
    // Read back unordered: an ordered object of 100,000 keys takes quadratic time to parse.
    EXPECT_EQ(nlohmann::json::parse(w.preferences.GetString(Storage::Key(KestrelStorage::kEventsKey))).size(),
              KestrelStorage::kMaxEntries);
}

}  // namespace
}  // namespace orvane_sdk::kestrel
