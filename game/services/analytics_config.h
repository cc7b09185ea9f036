#pragma once
#include <filesystem>
#include <string>

#include "engine/data/field.h"
#include "libs/sdk/sdk_settings.h"

namespace game::services {

// The four keys of one platform. Secrets: never logged or printed, so there is deliberately no
// way to turn a record into text.
struct AnalyticsKeys {
    std::string orvaneApiKey;
    std::string amplitudeApiKey;
    std::string appsFlyerAppId;
    std::string appsFlyerDevKey;
};

// Where the maker's services are, and how long the SDK waits for them.
struct ServiceAddresses {
    std::string remoteConfigOrigin;
    std::string collectorOrigin;
    std::string geoLookupUrl;  // empty: no geo lookup
    double requestTimeoutSeconds = 5;
};

// The keys are settings rather than code: the configuration file holds development values, and
// each can be replaced from the environment (REELBOUND_ANDROID_ORVANE_API_KEY and so on, with
// IOS for the other set), so real keys never sit in the source tree.
//
// The maker's libraries fall back rather than stop: a missing or wrongly typed field logs an error
// naming the file and the field, and its default applies (an empty key or origin keeps that module
// offline). An origin must be https unless it is a loopback address; another is refused the same way.
class AnalyticsConfig {
public:
    AnalyticsConfig() = default;
    AnalyticsConfig(AnalyticsKeys android, AnalyticsKeys iOS, ServiceAddresses addresses = {})
        : _androidAnalyticsKeys(std::move(android)),
          _iOSAnalyticsKeys(std::move(iOS)),
          _addresses(std::move(addresses)) {}

    const AnalyticsKeys& AndroidAnalyticsKeys() const { return _androidAnalyticsKeys; }
    const AnalyticsKeys& IOSAnalyticsKeys() const { return _iOSAnalyticsKeys; }
    const ServiceAddresses& Addresses() const { return _addresses; }

    // getEnv(name) returns the variable's value, or null when it is not set.
    using EnvironmentReader = const char* (*)(const char* name);
    static AnalyticsConfig FromRecord(const engine::data::Field& root, EnvironmentReader getEnv);
    static AnalyticsConfig LoadFromFile(const std::filesystem::path& path, EnvironmentReader getEnv);

private:
    AnalyticsKeys _androidAnalyticsKeys;
    AnalyticsKeys _iOSAnalyticsKeys;
    ServiceAddresses _addresses;
};

// The SDK's settings from the configuration; a non-empty originOverride (--sdk-origin) replaces
// both service origins.
orvane_sdk::SdkSettings ToSdkSettings(const AnalyticsConfig& config, const std::string& originOverride = {});

}  // namespace game::services
