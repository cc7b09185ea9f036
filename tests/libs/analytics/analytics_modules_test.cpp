#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.h"
#include "engine/loop/clock.h"
#include "engine/loop/main_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/storage/preferences.h"
#include "libs/analytics/amplitude_analytics_module.h"
#include "libs/analytics/analytics.h"
#include "libs/analytics/apps_flyer_analytics_module.h"
#include "libs/analytics/apps_flyer_attribution_handler.h"
#include "recording_module.h"

namespace quillfern::analytics {
namespace {

using testing::RecordingModule;

// The hub is built from prefs and clock, so both have to be declared above it: members are
// constructed in declaration order. The session starts only in a test that calls Initialize on the
// hub.
class HubTest : public ::testing::Test {
protected:
    engine::storage::MemoryPreferences prefs;
    engine::loop::ManualWallClock clock;
    Analytics hub{prefs, clock};
};

// Takes two roles and overrides nothing, which compiles only while neither interface has a pure
// virtual function.
class ScreensOnly : public IScreensTracker, public IPurchaseTracker {};

// The hub sorts a module by the interfaces it implements. RecordingModule brings the events and
// user property roles and ScreensOnly the screens and purchase roles, so four lists end with one
// entry each and the other three stay empty.
TEST_F(HubTest, ModulesJoinTheListsOfTheirRolesOnce) {
    RecordingModule recording;
    ScreensOnly screens;
    hub.RegisterAnalyticsModule(recording);
    hub.RegisterAnalyticsModule(screens);
    // Registering the same object again must not add a second entry, or it would receive each
    // event twice.
    hub.RegisterAnalyticsModule(recording);
    EXPECT_EQ(hub.EventsTrackers().size(), 1u);
    EXPECT_EQ(hub.UserPropsTrackers().size(), 1u);
    EXPECT_EQ(hub.ScreensTrackers().size(), 1u);
    EXPECT_EQ(hub.PurchaseTrackers().size(), 1u);
    EXPECT_TRUE(hub.UserIdTrackers().empty());
    EXPECT_TRUE(hub.NotificationsTrackers().empty());
    EXPECT_TRUE(hub.ProductViewTrackers().empty());
}

// The parameters are passed by pointer and changed in place: the caller's 99 is overwritten by the
// text "1" in its old position, and retention_day is appended. The module receives the same
// completed object.
TEST_F(HubTest, TheCallersParametersComeBackWithTheSessionFieldsAsText) {
    RecordingModule recording;
    hub.RegisterAnalyticsModule(recording);
    // Called after the registration, so the session's own events are recorded too. That is why the
    // checks below read back() and not the first event.
    hub.Initialize();
    Value params = {{"bet", 2}, {"session_number", 99}};
    hub.TrackEvent("spin", "", &params);
    EXPECT_EQ(params.dump(), R"({"bet":2,"session_number":"1","retention_day":"0"})");
    // The action is empty, but RecordingModule still puts its underscore after the category.
    EXPECT_EQ(recording.events.back().name, "spin_");
    EXPECT_EQ(recording.events.back().parameters, params);
}

// An event tracked while no module is registered is dropped, not queued: the recorder that joins
// afterwards stays empty.
TEST_F(HubTest, EventsBeforeAnyModuleGoNowhereAndBulkKeepsOrder) {
    hub.TrackEvent("lost", "event");
    RecordingModule recording;
    hub.RegisterAnalyticsModule(recording);
    EXPECT_TRUE(recording.events.empty());
    // "b" goes in before "a" so that insertion order and alphabetical order differ; the module
    // must get them as inserted.
    Value bulk = Value::object();
    bulk["b"] = 1;
    bulk["a"] = "x";
    hub.SetUserPropertiesBulk(bulk);
    ASSERT_EQ(recording.properties.size(), 2u);
    EXPECT_EQ(recording.properties[0].first, "b");
    EXPECT_EQ(recording.properties[1].first, "a");
}

TEST_F(HubTest, AmplitudeSkipsOptionalEventsOnly) {
    AmplitudeClientStandIn client;
    AmplitudeAnalyticsModule amplitude(hub, client);
    RecordingModule other;
    // The test does not register this module itself: once Initialize returns, the hub already
    // delivers to it. The two settings have to reach the client before init, so the order of the
    // three calls is checked.
    amplitude.Initialize("amp-key");
    hub.RegisterAnalyticsModule(other);
    ASSERT_EQ(client.Calls().size(), 3u);
    EXPECT_EQ(client.Calls()[0].method, "trackSessionEvents");
    EXPECT_EQ(client.Calls()[1].method, "useAdvertisingIdForDeviceId");
    EXPECT_EQ(client.Calls()[2].method, "init");
    EXPECT_EQ(client.ApiKey(), "amp-key");
    client.ClearCalls();

    struct Case {
        Value options;
        bool sent;
    };
    const Case cases[] = {
        {Value::object(), true},
        {{{"optional", true}}, false},
        {{{"optional", false}}, true},
        {{{"optional", "true"}}, true},  // only the boolean counts
    };
    // The client is cleared for each case, so its count is 0 or 1 and does not add up. The
    // recorder is not cleared, so it holds one event per case at the end, four in all.
    for (const auto& c : cases) {
        client.ClearCalls();
        hub.TrackEvent("ad", "impression", nullptr, &c.options);
        EXPECT_EQ(client.Calls().size(), c.sent ? 1u : 0u) << c.options.dump();
    }
    EXPECT_EQ(other.events.size(), 4u);  // the other modules get every event

    client.ClearCalls();
    hub.SetUserProperty("level", 3);
    // A single property is sent as one call whose data is an object with that one key, and the
    // number stays a number.
    ASSERT_EQ(client.Calls().size(), 1u);
    EXPECT_EQ(client.Calls()[0].data.dump(), R"({"level":3})");
}

class AttributionTest : public ::testing::Test {
protected:
    void Run(double seconds) { loop.RunSeconds(seconds); }

    engine::loop::MainLoop loop;
    engine::scene::World world;
    engine::storage::MemoryPreferences prefs;
    engine::loop::ManualWallClock clock;
    Analytics hub{prefs, clock};
    AppsFlyerSdkStandIn sdk{world, loop.Tasks()};
    AppsFlyerAnalyticsModule appsFlyer{hub, sdk, world, prefs, loop.Tasks()};
    RecordingModule recording;
};

// Initialize creates a named object in the persistent scene to carry the attribution handler,
// calls initSDK before startSDK, and has the module join the hub's event list.
TEST_F(AttributionTest, InitialiseKeepsTheHandlerAliveAndStartsTheSdk) {
    appsFlyer.Initialize("app-id", "dev-key");
    engine::scene::SceneObject* object = world.PersistentScene().Find("AppsFlyerObject");
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object->GetComponent<AppsFlyerAttributionHandler>(), nullptr);
    ASSERT_EQ(sdk.Calls().size(), 2u);
    EXPECT_EQ(sdk.Calls()[0].method, "initSDK");
    EXPECT_EQ(sdk.Calls()[0].name, "dev-key");
    EXPECT_EQ(sdk.Calls()[0].appId, "app-id");
    EXPECT_EQ(sdk.Calls()[1].method, "startSDK");
    EXPECT_EQ(hub.EventsTrackers().size(), 1u);
    EXPECT_TRUE(hub.UserPropsTrackers().empty());  // it keeps no user properties

    // Events go out with text values; screens as "navigate".
    Value params = {{"n", 2}, {"s", "x"}, {"f", 1.5}, {"b", true}, {"none", nullptr}};
    hub.TrackEvent("level", "wave_complete", &params);
    appsFlyer.TrackScreenView("Team");
    // Calls 0 and 1 are initSDK and startSDK, so the event is call 2 and the screen view call 3.
    const auto& event = sdk.Calls()[2];
    EXPECT_EQ(event.name, "level_wave_complete");
    EXPECT_EQ(event.values.at("n"), "2");
    EXPECT_EQ(event.values.at("s"), "x");
    EXPECT_EQ(event.values.at("f"), "1.5");
    EXPECT_EQ(event.values.at("b"), "true");
    EXPECT_EQ(event.values.at("none"), "");
    // The hub itself was not initialised here, so no launch has been counted and the number is 0,
    // not 1. A null parameter is likewise kept, as an empty text.
    EXPECT_EQ(event.values.at("session_number"), "0");
    EXPECT_EQ(sdk.Calls()[3].name, "navigate");
    EXPECT_EQ(sdk.Calls()[3].values.at("screenName"), "Team");
}

TEST_F(AttributionTest, TheDesktopSdkFailsOneFrameAfterStartAndTheCacheServes) {
    struct Case {
        const char* cache;  // null: nothing stored
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, R"({"af_status":"NotFetchedByTimeout"})"},
        {R"({"af_status":"Organic","media_source":"none"})", R"({"af_status":"Organic","media_source":"none"})"},
        {"not json", R"({"af_status":"NotFetchedByTimeout"})"},
    };
    for (const auto& c : cases) {
        // Each case has its own storage and world, so no cached answer or handler object carries
        // over to the next; the loop and the hub are shared.
        engine::storage::MemoryPreferences localPrefs;
        if (c.cache) localPrefs.SetString("AF_ATTRIBUTION_CACHE", c.cache);
        engine::scene::World localWorld;
        AppsFlyerSdkStandIn localSdk{localWorld, loop.Tasks()};
        AppsFlyerAnalyticsModule module{hub, localSdk, localWorld, localPrefs, loop.Tasks()};
        // Capturing starts before Initialize so that the warning logged during the frames below is
        // seen.
        engine::log::Capture log;
        module.Initialize("app", "dev");
        auto* handler = localWorld.PersistentScene().Find("AppsFlyerObject")->GetComponent<AppsFlyerAttributionHandler>();
        EXPECT_FALSE(handler->Fetched());
        loop.StepFrame();
        loop.StepFrame();
        // Fetched means that the fetch has ended, by failure as well as by an answer.
        EXPECT_TRUE(handler->Fetched());
        EXPECT_EQ(handler->Attribution().dump(), c.expected);
        EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "Attribution not fetched: "));
    }
}

TEST_F(AttributionTest, FillAttributionSetsTheAfPropertiesInOrder) {
    hub.RegisterAnalyticsModule(recording);
    // The script has to be in place before Initialize, which starts the SDK. The JSON lists
    // campaign first and has an extra key, to show that neither its order nor its unknown keys
    // reach the user properties.
    sdk.SetScript({AppsFlyerSdkStandIn::Answer::Success, {},
                   R"({"campaign":"winter","af_status":"Non-organic","media_source":"ads","other":1})", 3, {}});
    appsFlyer.Initialize("app", "dev");
    auto fill = appsFlyer.FillAttribution(3);
    Run(1);
    ASSERT_TRUE(fill.IsCompleted());
    fill.GetResult();
    // Three of the four keys become properties, in the module's own order: status, media source,
    // campaign. The "other" key is left out here, but the cache keeps the answer's whole text.
    ASSERT_EQ(recording.properties.size(), 3u);
    EXPECT_EQ(recording.properties[0].first, "af_status");
    EXPECT_EQ(recording.properties[0].second, "Non-organic");
    EXPECT_EQ(recording.properties[1].first, "af_media_source");
    EXPECT_EQ(recording.properties[2].first, "af_campaign");
    EXPECT_EQ(prefs.GetString("AF_ATTRIBUTION_CACHE"),
              R"({"campaign":"winter","af_status":"Non-organic","media_source":"ads","other":1})");
}

// The script gives no answer, so only the time limit can end the wait.
TEST_F(AttributionTest, WithoutAnswerTheWaitEndsAfterThreeSecondsAndALateAnswerIsCached) {
    hub.RegisterAnalyticsModule(recording);
    sdk.SetScript({AppsFlyerSdkStandIn::Answer::None, {}, {}, 1, {}});
    appsFlyer.Initialize("app", "dev");
    auto fill = appsFlyer.FillAttribution(3);
    // 2.9 seconds is just short of the limit of 3; the next 0.4 brings the total to 3.3, past it
    // with room for whole frames.
    Run(2.9);
    EXPECT_FALSE(fill.IsCompleted());
    Run(0.4);
    ASSERT_TRUE(fill.IsCompleted());
    fill.GetResult();
    ASSERT_EQ(recording.properties.size(), 1u);
    EXPECT_EQ(recording.properties[0].second, "NotFetchedByTimeout");

    auto* handler = world.PersistentScene().Find("AppsFlyerObject")->GetComponent<AppsFlyerAttributionHandler>();
    // Plays the SDK's late callback by hand. The wait is already over, but the answer is still
    // stored, where a later start can read it.
    handler->OnAppOpenAttribution(R"({"af_status":"Organic"})");
    EXPECT_EQ(prefs.GetString("AF_ATTRIBUTION_CACHE"), R"({"af_status":"Organic"})");
}

// A long run tracks events for hours: the desktop stand-ins keep only their most recent calls.
TEST(DesktopSdkStandIns, KeepOnlyTheirLastCalls) {
    AmplitudeClientStandIn amplitude;
    engine::loop::MainLoop loop;
    engine::scene::World world;
    AppsFlyerSdkStandIn appsFlyer{world, loop.Tasks()};
    // Five calls more than the limit push out e0 to e4, so e5 becomes the oldest. With a limit of
    // 100, for instance, n is 105 and the last name is e104. The count comes from the Amplitude
    // limit alone, so the AppsFlyer check for e5 also relies on both limits being equal.
    const std::size_t n = AmplitudeClientStandIn::kKeptCalls + 5;
    for (std::size_t i = 0; i < n; ++i) {
        amplitude.LogEvent("e" + std::to_string(i), Value::object());
        appsFlyer.SendEvent("e" + std::to_string(i), {});
    }
    ASSERT_EQ(amplitude.Calls().size(), AmplitudeClientStandIn::kKeptCalls);
    EXPECT_EQ(amplitude.Calls().front().name, "e5");
    EXPECT_EQ(amplitude.Calls().back().name, "e" + std::to_string(n - 1));
    ASSERT_EQ(appsFlyer.Calls().size(), AppsFlyerSdkStandIn::kKeptCalls);
    EXPECT_EQ(appsFlyer.Calls().front().name, "e5");
    EXPECT_EQ(appsFlyer.Calls().back().name, "e" + std::to_string(n - 1));
}

}  // namespace
}  // namespace quillfern::analytics
