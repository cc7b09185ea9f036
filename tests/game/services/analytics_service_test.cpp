/*
 * Follows events from TrackEvent through the real analytics hub to its three receivers, with time,
 * network and storage replaced by test versions. Events tracked before Bootstrap finishes are
 * held, then released behind the session events; later ones go straight through. The tests read
 * the results from the collector's stored queue and from the calls recorded for the other two
 * modules.
 */
#include "game/services/analytics_service.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/net/fake_web_client.h"
#include "engine/platform/platform.h"
#include "libs/sdk/orvane.h"
#include "libs/sdk/sdk_runtime.h"
#include "libs/sdk/storage.h"

namespace game::services {
namespace {

using Value = IAnalyticsService::Value;

// The real hub, modules and collector on virtual time; the collector stays offline (no origin).
class AnalyticsServiceTest : public ::testing::Test {
protected:
    // The members already exist when this body runs, so the SDK can be initialised here, with a
    // short run of the loop to let it finish before the test starts.
    AnalyticsServiceTest() {
        engine::tasks::TaskScope scope;
        scope.Run(orvane.Initialize("token"));
        loop.RunSeconds(0.1);
    }
    // With the collector offline, tracked events stay in its storage, and the queue shows both
    // their names and their order.
    std::vector<std::string> QueuedNames() {
        std::vector<std::string> names;
        for (const auto& e : service.Collector().GetStorage()->Events().Entries()) names.push_back(e.data.Name);
        return names;
    }

    engine::loop::MainLoop loop;
    engine::net::FakeWebClient web{loop};
    engine::loop::ManualWallClock clock;
    engine::storage::MemoryPreferences preferences;
    orvane_sdk::SdkSettings settings;
    engine::platform::DeviceInfo device;
    orvane_sdk::Storage storage{preferences};
    orvane_sdk::SdkRuntime runtime{loop, web, clock, settings};
    orvane_sdk::Orvane orvane{storage, runtime, device};
    engine::scene::World world;
    AnalyticsConfig config{{"token", "amp-key", "app-id", "dev-key"}, {"i", "i", "i", "i"}};
    // Comes last because it refers to the configuration, SDK, preferences, clock, world and loop
    // declared above it.
    AnalyticsService service{config, orvane, preferences, clock, world, loop};
};

TEST_F(AnalyticsServiceTest, EventsBeforeBootstrapAreHeldThenSentInOrderAfterTheSession) {
    service.TrackEvent("game", "start", Value{{"level", 1}});
    // The empty action gives the name "spin_", and the fourth argument marks the event as
    // optional.
    service.TrackEvent("spin", "", nullptr, Value{{"optional", true}});
    EXPECT_EQ(service.DeferredCount(), 2u);
    auto bootstrap = service.Bootstrap();
    EXPECT_FALSE(bootstrap.IsCompleted());  // waiting for the attribution
    loop.RunSeconds(0.5);
    ASSERT_TRUE(bootstrap.IsCompleted());
    bootstrap.GetResult();
    EXPECT_TRUE(service.IsInitialized());
    // The session events come first although the other two were tracked earlier, and the held
    // events keep their own order.
    EXPECT_EQ(QueuedNames(), (std::vector<std::string>{"session_first", "session_started", "game_start", "spin_"}));
    const auto& entries = service.Collector().GetStorage()->Events().Entries();
    // The event's own parameter comes first; the session number and retention day are added behind
    // it, as text.
    EXPECT_EQ(entries[2].data.Params.dump(), R"({"level":1,"session_number":"1","retention_day":"0"})");

    // Product analytics skipped the optional one; attribution got all four, as text.
    int amplitudeEvents = 0;
    for (const auto& call : service.Amplitude().Calls()) amplitudeEvents += call.method == "logEvent";
    // Four events less the optional "spin_" leaves three.
    EXPECT_EQ(amplitudeEvents, 3);
    int appsFlyerEvents = 0;
    for (const auto& call : service.AppsFlyer().Calls()) appsFlyerEvents += call.method == "sendEvent";
    EXPECT_EQ(appsFlyerEvents, 4);

    // The attribution status reached the user properties of the other modules.
    bool status = false;
    // NotFetchedByTimeout shows that bootstrap stopped waiting for the attribution by itself
    // instead of receiving an answer.
    for (const auto& e : service.Collector().GetStorage()->UserProps().Entries())
        status |= e.data.Name == "af_status" && e.data.Value == "NotFetchedByTimeout";
    EXPECT_TRUE(status);

    // Tracked after bootstrap, so it is in the queue at once, without running the loop, and
    // nothing is held.
    service.TrackEvent("level", "wave_complete");
    EXPECT_EQ(QueuedNames().back(), "level_wave_complete");
    EXPECT_EQ(service.DeferredCount(), 0u);
}

TEST_F(AnalyticsServiceTest, AnSdkThatNeverStartedStillReleasesTheHeldEvents) {
    engine::storage::MemoryPreferences otherPrefs;
    orvane_sdk::Storage otherStorage{otherPrefs};
    // Shares the runtime and device with the fixture but has its own storage, so the
    // initialisation done in the fixture's constructor does not reach it.
    orvane_sdk::Orvane idle{otherStorage, runtime, device};  // never initialised
    AnalyticsService offline{config, idle, otherPrefs, clock, world, loop};
    offline.TrackEvent("game", "start");
    engine::log::Capture log;
    auto bootstrap = offline.Bootstrap();
    loop.RunSeconds(4);
    ASSERT_TRUE(bootstrap.IsCompleted());
    bootstrap.GetResult();
    EXPECT_TRUE(offline.IsInitialized());
    EXPECT_EQ(offline.DeferredCount(), 0u);
    // The collector's module reports the missing initialisation as an error, but that must neither
    // stop bootstrap nor keep the held event from the other modules.
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "Kestrel require OrvaneSdk initialization"));
    int amplitudeEvents = 0;
    for (const auto& call : offline.Amplitude().Calls()) amplitudeEvents += call.method == "logEvent";
    EXPECT_EQ(amplitudeEvents, 3);  // session_first, session_started, game_start
}

}  // namespace
}  // namespace game::services
