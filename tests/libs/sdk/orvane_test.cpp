/*
 * Checks how the SDK starts, what device properties it reports and how user properties and event
 * counters reach the preferences and come back. Each test builds its own world; a second SDK on
 * the same world stands for a restart, and a second world for another installation. Settings,
 * stored values and web answers have to be in place before Start, since initialisation reads the
 * ids and makes the geo lookup. Changes to user properties are written after a short wait, so
 * tests run the loop before they look at the stored text.
 */
#include "libs/sdk/orvane.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/log/log.h"
#include "libs/sdk/device_props.h"
#include "libs/sdk/device_type.h"
#include "libs/sdk/user_props.h"
#include "sdk_test_fixture.h"

using orvane_sdk::Orvane;

namespace {

// Starts the SDK on the world and runs the loop until it has finished (or the time is up).
void Start(sdk_test::SdkWorld& w, Orvane& sdk, std::string token = "token-1", double seconds = 1) {
    // Nothing is asserted here, so callers check IsInitialized themselves. The default of 1 s is
    // shorter than the 5 s geo time-out; a test with a hanging lookup has to run longer.
    engine::tasks::TaskScope scope;
    scope.Run(sdk.Initialize(std::move(token)));
    w.Run(seconds);
}

// Accepts the 8-4-4-4-12 form: 32 hex digits plus hyphens at 8, 13, 18 and 23 make 36 characters.
// Upper-case digits are refused.
bool IsGuidText(const std::string& s) {
    if (s.size() != 36) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST(Orvane, TheThirteenDevicePropertiesInOrderAndTheInstallIdSurvivesARestart) {
    sdk_test::SdkWorld w;
    std::string idfm;
    {
        // Lives only inside this block, so the first SDK is gone before the second one starts on
        // the same preferences.
        Orvane sdk(w.storage, w.runtime, w.device);
        EXPECT_FALSE(sdk.IsInitialized());
        Start(w, sdk);
        ASSERT_TRUE(sdk.IsInitialized());
        EXPECT_FALSE(sdk.IsInitializationInProgress());
        EXPECT_EQ(sdk.Token(), "token-1");

        const auto props = sdk.DeviceProps().GetPropsDictionary();
        const char* order[] = {"app_version", "device_type",    "device_vendor", "os",       "os_version",
                               "idfa",        "idfv",           "idfm",          "afid",     "device_country",
                               "device_locale", "geo_city",     "geo_country"};
        ASSERT_EQ(props.size(), 13u);
        // The order is part of the check: a later test picks the AppsFlyer id by its position, 8.
        for (std::size_t i = 0; i < props.size(); ++i) EXPECT_EQ(props[i].key, order[i]) << i;

        auto& d = sdk.DeviceProps();
        EXPECT_EQ(d.GetAppVersion(), "1.2.3");
        EXPECT_EQ(d.GetDeviceType(), "phone");  // no window: a phone
        EXPECT_EQ(d.GetDeviceVendor(), "Test Vendor");
        EXPECT_EQ(d.GetOS(), "linux");  // the desktop OS, lower case
        EXPECT_EQ(d.GetOSVersion(), "6.1.0-test");
        EXPECT_EQ(d.GetIDFV(), w.device.deviceId);
        EXPECT_EQ(d.GetDeviceLocaleCode(), "pt");
        EXPECT_EQ(d.GetDeviceCountryCode(), "BR");
        EXPECT_FALSE(d.GetIDFA().has_value());  // the desktop has no advertising id
        EXPECT_FALSE(d.GetCity().has_value());  // no geo address configured: no lookup
        // Without a lookup address, starting up must not touch the network at all.
        EXPECT_TRUE(w.web.Requests().empty());
        ASSERT_TRUE(d.GetIDFM().has_value());
        idfm = *d.GetIDFM();
        EXPECT_TRUE(IsGuidText(idfm)) << idfm;
        // The id is already stored when initialisation ends, which is what lets the next start
        // find it.
        EXPECT_EQ(w.preferences.GetString("@ORVANE_SDK/DP_IDS/IDFM"), idfm);
    }
    Orvane again(w.storage, w.runtime, w.device);
    Start(w, again);
    EXPECT_EQ(again.DeviceProps().GetIDFM(), idfm);
    // One write over both starts: the second read the stored id and did not write it again.
    EXPECT_EQ(w.preferences.Writes("@ORVANE_SDK/DP_IDS/IDFM"), 1);

    // Another installation makes another id.
    sdk_test::SdkWorld other;
    Orvane third(other.storage, other.runtime, other.device);
    Start(other, third);
    EXPECT_NE(third.DeviceProps().GetIDFM(), idfm);
}

TEST(Orvane, TheAdvertisingIdIsReadAgainWhileEmptyAndTheAppsFlyerIdComesFromTheGetter) {
    sdk_test::SdkWorld w;
    Orvane sdk(w.storage, w.runtime, w.device);
    int reads = 0;
    std::string platformId;
    // Captures by reference, so setting platformId later changes what the next read returns. The
    // first read throws, the second finds an empty text and the third finds the id.
    sdk.DeviceProps().DeviceIds().SetAdvertisingIdReader([&] {
        ++reads;
        if (reads == 1) throw std::runtime_error("no play services");
        return platformId;
    });
    engine::log::Capture log;
    Start(w, sdk);
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "no play services"));
    EXPECT_FALSE(sdk.DeviceProps().GetIDFA().has_value());
    // The throwing read took place during Start and the empty one in the GetIDFA call just above.
    // Neither result was kept as final.
    EXPECT_EQ(reads, 2);
    platformId = "ad-id-1";
    EXPECT_EQ(sdk.DeviceProps().GetIDFA(), "ad-id-1");
    EXPECT_EQ(sdk.DeviceProps().GetIDFA(), "ad-id-1");
    EXPECT_EQ(reads, 3) << "read again once it was there";

    // The AppsFlyer id: empty without a getter, or when it answers nothing.
    EXPECT_EQ(sdk.DeviceProps().GetAFID(), "");
    sdk.SetAppsFlyerIdGetter([] { return std::string(); });
    EXPECT_EQ(sdk.DeviceProps().GetAFID(), "");
    sdk.SetAppsFlyerIdGetter([] { return std::string("af-7"); });
    // The getter can be replaced after initialisation, and the new one's answer shows in the very
    // next dictionary.
    EXPECT_EQ(sdk.DeviceProps().GetPropsDictionary()[8].value, "af-7");

    // A stored advertising id wins over the platform's.
    sdk_test::SdkWorld stored;
    stored.preferences.SetString("@ORVANE_SDK/DP_IDS/IDFA", "stored-ad-id");
    Orvane second(stored.storage, stored.runtime, stored.device);
    Start(stored, second);
    EXPECT_EQ(second.DeviceProps().GetIDFA(), "stored-ad-id");
}

TEST(Orvane, ASecondInitializeOnlyWarnsAndAFailureLeavesItRetryable) {
    sdk_test::SdkWorld w;
    w.settings.geoLookupUrl = "https://geo.test/json";
    // Queued before Initialize, so the lookup takes it and holds initialisation open for the calls
    // that follow.
    w.web.EnqueueSilence();  // the geo lookup hangs until the time-out
    Orvane sdk(w.storage, w.runtime, w.device);
    engine::log::Capture log;
    engine::tasks::TaskScope scope;
    scope.Run(sdk.Initialize("first"));
    w.Run(0.1);
    EXPECT_TRUE(sdk.IsInitializationInProgress());
    // The second call must leave the running one alone: it warns, and the token of the first call
    // stays.
    scope.Run(sdk.Initialize("second"));
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "Initialization already in progress"));
    EXPECT_EQ(sdk.Token(), "first");
    w.Run(6);  // past the 5 s time-out: the geo failure is logged, initialisation succeeds
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "Geo lookup failed"));
    EXPECT_FALSE(sdk.DeviceProps().GetCountry().has_value());
    // Refused with a different warning once initialisation is complete, and again without changing
    // the token.
    scope.Run(sdk.Initialize("third"));
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "SDK already initialized"));
    EXPECT_EQ(sdk.Token(), "first");

    // A failure that is not caught inside collection ends the task and clears the flag.
    sdk_test::SdkWorld broken;
    Orvane failing(broken.storage, broken.runtime, broken.device);
    // An int is not a std::exception, so a handler for that type does not catch it, unlike the
    // runtime_error in the test above, which was only logged. The return type is spelled out
    // because a body that only throws would be deduced as void.
    failing.DeviceProps().DeviceIds().SetAdvertisingIdReader([]() -> std::string { throw 42; });
    // The task is held directly instead of being given to a scope, so its fault can be examined.
    engine::tasks::Task<void> task = failing.Initialize("t");
    broken.Run(0.1);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_FALSE(failing.IsInitialized());
    EXPECT_FALSE(failing.IsInitializationInProgress());
    // The same object is started again with a reader that works, to show that the failure left
    // nothing blocking a retry.
    failing.DeviceProps().DeviceIds().SetAdvertisingIdReader([] { return std::string(); });
    Start(broken, failing);
    EXPECT_TRUE(failing.IsInitialized());
}

TEST(Orvane, TheGeoLookupTakesOnlyStringFields) {
    // An answer to the lookup and what may be taken from it. Each field stands alone: a city of 5
    // is ignored while the country "BR" is still used. With status 500 even a well-formed body
    // counts for nothing.
    struct Case {
        const char* name;
        engine::net::WebResponse answer;
        std::optional<std::string> country, city;
    } cases[] = {
        {"both", engine::net::FakeWebClient::Ok(R"({"countryCode":"BR","city":"Recife"})"), "BR", "Recife"},
        {"a city that is not text", engine::net::FakeWebClient::Ok(R"({"countryCode":"BR","city":5})"), "BR",
         std::nullopt},
        {"an error status", engine::net::FakeWebClient::Status(500, R"({"countryCode":"BR"})"), std::nullopt,
         std::nullopt},
        {"garbage", engine::net::FakeWebClient::Ok("<html>"), std::nullopt, std::nullopt},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        sdk_test::SdkWorld w;
        w.settings.geoLookupUrl = "https://geo.test/json";
        w.web.Enqueue(c.answer);
        Orvane sdk(w.storage, w.runtime, w.device);
        Start(w, sdk);
        // Holds for the bad answers too, as the lookup is optional to a successful start.
        EXPECT_TRUE(sdk.IsInitialized());
        ASSERT_EQ(w.web.Requests().size(), 1u);
        EXPECT_EQ(w.web.Requests()[0].url, "https://geo.test/json");
        EXPECT_EQ(sdk.DeviceProps().GetCountry(), c.country);
        EXPECT_EQ(sdk.DeviceProps().GetCity(), c.city);
    }
}

// The size is the diagonal in pixels divided by the dpi: 480 x 800 gives about 933, so 9.7 inches
// at 96 dpi and 5.8 at 160. The two 390 x 800 rows close in on the limit between phone and tablet
// from both sides. At 96 dpi 600 x 1024 would be about 12.4 inches, yet it stays a phone because
// neither side is 800.
TEST(Orvane, DeviceTypeMeasuresOnlyAnEightHundredPixelScreen) {
    struct Case {
        int width, height;
        float dpi;
        const char* type;
    } cases[] = {
        {480, 800, 96, "tablet"},   // 9.7 inches
        {800, 480, 96, "tablet"},   // either side may be the long one
        {480, 800, 160, "phone"},   // 5.8 inches
        {390, 800, 136.9f, "tablet"},  // 6.501 inches
        {390, 800, 137.0f, "phone"},   // 6.496 inches
        {600, 1024, 96, "phone"},   // not measured
        {0, 0, 96, "phone"},        // headless
        {480, 800, 0, "phone"},     // no dpi
    };
    for (const auto& c : cases)
        EXPECT_EQ(orvane_sdk::DeviceTypeFor(c.width, c.height, c.dpi), c.type) << c.width << "x" << c.height << " @" << c.dpi;
}

TEST(UserProps, ABurstOfChangesIsOneWriteAndCountsStartAtOne) {
    sdk_test::SdkWorld w;
    orvane_sdk::UserProps props(w.storage, w.runtime);
    props.Initialize();
    props.SetUserProperty("a", 1);
    w.Run(0.05);
    props.SetUserProperty("b", "two");
    w.Run(0.05);
    props.SetUserProperty("c", nlohmann::ordered_json::array({3}));
    // Now 0.28 s after the first change but only 0.18 s after the last. That nothing is written
    // shows that each change starts the wait anew.
    w.Run(0.18);
    EXPECT_EQ(w.preferences.Writes("@ORVANE_SDK/USER_PROPERTIES"), 0);
    // At 0.23 s after the last change the wait is over, and all three values go out in one write.
    w.Run(0.05);
    EXPECT_EQ(w.preferences.Writes("@ORVANE_SDK/USER_PROPERTIES"), 1);
    EXPECT_EQ(w.preferences.GetString("@ORVANE_SDK/USER_PROPERTIES"), R"({"a":1,"b":"two","c":[3]})");

    props.TrackEvent("spin_");
    w.Run(0.25);
    EXPECT_EQ(w.preferences.GetString("@ORVANE_SDK/EVENT_COUNTERS"), R"({"spin_":1})");
    props.TrackEvent("spin_");
    props.TrackEvent("level_up");
    w.Run(0.25);
    // Counters are stored in key order, so level_up comes first although spin_ was tracked before
    // it; properties above keep the order in which they were set.
    EXPECT_EQ(w.preferences.GetString("@ORVANE_SDK/EVENT_COUNTERS"), R"({"level_up":1,"spin_":2})");

    // The next start reads both back.
    orvane_sdk::UserProps next(w.storage, w.runtime);
    next.Initialize();
    EXPECT_EQ(next.UserProperties().dump(), R"({"a":1,"b":"two","c":[3]})");
    EXPECT_EQ(next.EventCounters().at("spin_"), 2);
}

TEST(UserProps, UnreadableStoredMapsCountAsAbsentAndInitializationGoesOn) {
    sdk_test::SdkWorld w;
    // Not JSON at all, so the whole map is given up.
    w.preferences.SetString("@ORVANE_SDK/USER_PROPERTIES", "{broken");
    // Valid JSON with two bad counts, a negative one and a text. Only those two are left out, and
    // spin_ keeps its 4.
    w.preferences.SetString("@ORVANE_SDK/EVENT_COUNTERS", R"({"spin_":4,"bad":-1,"worse":"x"})");
    engine::log::Capture log;
    Orvane sdk(w.storage, w.runtime, w.device);
    Start(w, sdk);
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_TRUE(sdk.UserProps().UserProperties().empty());
    EXPECT_EQ(sdk.UserProps().EventCounters().size(), 1u);  // the good entry survives
    EXPECT_EQ(sdk.UserProps().EventCounters().at("spin_"), 4);
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "@ORVANE_SDK/USER_PROPERTIES"));
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "@ORVANE_SDK/EVENT_COUNTERS"));
    // Nothing the player had is lost.
    EXPECT_EQ(w.preferences.GetString("@ORVANE_SDK/USER_PROPERTIES.unreadable"), "{broken");
    EXPECT_TRUE(w.preferences.HasKey("@ORVANE_SDK/EVENT_COUNTERS.unreadable"));
}

TEST(UserProps, TheQuitHookWritesWhatIsStillWaiting) {
    sdk_test::SdkWorld w;
    orvane_sdk::UserProps props(w.storage, w.runtime);
    props.Initialize();
    props.SetUserProperty("level", 3);
    props.TrackEvent("spin_");
    // One waiting write for each of the two maps. The loop has not run since the changes, so
    // neither has reached the preferences.
    EXPECT_EQ(w.runtime.PendingWrites(), 2u);
    // Writes both at once without waiting for the delay, and leaves nothing pending.
    w.runtime.RunPendingWrites();
    EXPECT_EQ(w.runtime.PendingWrites(), 0u);
    EXPECT_EQ(w.preferences.GetString("@ORVANE_SDK/USER_PROPERTIES"), R"({"level":3})");
    EXPECT_EQ(w.preferences.GetString("@ORVANE_SDK/EVENT_COUNTERS"), R"({"spin_":1})");
}
