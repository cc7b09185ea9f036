/*
 * Turns a configuration record and the environment into analytics keys and service addresses, then
 * into the settings the SDK takes. FromRecord reads each field with its own fallback, and
 * ToSdkSettings later applies the origin override, trims the origins and converts the timeout.
 */
#include "game/services/analytics_config.h"

#include <chrono>
#include <string>

#include "engine/data/document.h"
#include "game/services/lenient_record.h"
#include "libs/sdk/json_web_request_wrapper.h"

namespace game::services {

namespace {

// Each key is looked up in the environment first, then in the record, and is empty if neither has
// it. A variable that is set but empty still counts as set and hides the record's value.
AnalyticsKeys ReadKeys(const engine::data::Field& root, const char* set, const char* envPrefix,
                       AnalyticsConfig::EnvironmentReader getEnv) {
    // A set that is missing or not an object leaves an invalid field here instead of ending the
    // read, so keys from the environment still work without it.
    const engine::data::Field keys = ReadOrDefault(engine::data::Field(), [&] {
        const engine::data::Field f = root[set];
        if (!f.IsObject()) f.Fail("expected an object, found " + std::string(f.KindName()));
        return f;
    });
    if (keys.Valid()) ReportUnknown(keys, {"orvaneApiKey", "amplitudeApiKey", "appsFlyerAppId", "appsFlyerDevKey"});
    auto read = [&](const char* field, const char* envName) {
        std::string variable = std::string(envPrefix) + envName;
        if (getEnv) {
            if (const char* value = getEnv(variable.c_str())) return std::string(value);
        }
        if (!keys.Valid()) return std::string();
        return ReadOrDefault(std::string(), [&] { return keys.Get<std::string>(field); });
    };
    return {read("orvaneApiKey", "ORVANE_API_KEY"), read("amplitudeApiKey", "AMPLITUDE_API_KEY"),
            read("appsFlyerAppId", "APPSFLYER_APP_ID"), read("appsFlyerDevKey", "APPSFLYER_DEV_KEY")};
}

// An empty address is accepted without the URL check. A refused one fails inside the lambda, so it
// ends as the empty fallback, just like a field of the wrong type.
std::string ReadOrigin(const engine::data::Field& root, const char* name) {
    return ReadOrDefault(std::string(), [&] {
        const engine::data::Field field = root[name];
        std::string origin = field.AsString();
        if (!origin.empty() && !orvane_sdk::JsonWebRequestWrapper::IsAllowedUrl(origin))
            field.Fail("expected an https address, or http to a loopback address");
        return origin;
    });
}

}  // namespace

AnalyticsConfig AnalyticsConfig::FromRecord(const engine::data::Field& root, EnvironmentReader getEnv) {
    ReportUnknown(root, {"androidAnalyticsKeys", "iOSAnalyticsKeys", "remoteConfigOrigin", "collectorOrigin",
                         "geoLookupUrl", "requestTimeoutSeconds"});
    ServiceAddresses addresses;
    addresses.remoteConfigOrigin = ReadOrigin(root, "remoteConfigOrigin");
    addresses.collectorOrigin = ReadOrigin(root, "collectorOrigin");
    addresses.geoLookupUrl = ReadOrigin(root, "geoLookupUrl");
    // The member's own initial value, 5 seconds, is the fallback, so the default is written only
    // in the struct.
    addresses.requestTimeoutSeconds = ReadOrDefault(addresses.requestTimeoutSeconds, [&] {
        return root.Get<double>("requestTimeoutSeconds", engine::data::Range<double>{0.0, 300.0, true});
    });
    return AnalyticsConfig(ReadKeys(root, "androidAnalyticsKeys", "REELBOUND_ANDROID_", getEnv),
                           ReadKeys(root, "iOSAnalyticsKeys", "REELBOUND_IOS_", getEnv), std::move(addresses));
}

orvane_sdk::SdkSettings ToSdkSettings(const AnalyticsConfig& config, const std::string& originOverride) {
    const ServiceAddresses& a = config.Addresses();
    // Paths are appended to the origin as they are ("/api/v1.0"): no slash of its own at the end.
    auto origin = [](std::string text) {
        while (!text.empty() && text.back() == '/') text.pop_back();
        return text;
    };
    orvane_sdk::SdkSettings settings;
    settings.remoteConfigOrigin = origin(originOverride.empty() ? a.remoteConfigOrigin : originOverride);
    settings.collectorOrigin = origin(originOverride.empty() ? a.collectorOrigin : originOverride);
    // Neither the override nor the slash trimming applies to this address; it is passed on as
    // configured.
    settings.geoLookupUrl = a.geoLookupUrl;
    // Adding 0.5 makes the truncating cast round to the nearest millisecond: 1.2346 s becomes
    // 1235.1 and then 1235, where the cast alone would give 1234.
    settings.requestTimeout = std::chrono::milliseconds(static_cast<long long>(a.requestTimeoutSeconds * 1000.0 + 0.5));
    return settings;
}

// Nothing is caught here, so an exception from loading the document reaches the caller; only
// single fields fall back.
AnalyticsConfig AnalyticsConfig::LoadFromFile(const std::filesystem::path& path, EnvironmentReader getEnv) {
    return FromRecord(engine::data::Document::Load(path, path.filename().string()).Root(), getEnv);
}

}  // namespace game::services
