#pragma once
#include <filesystem>
#include <string>

#include "engine/data/field.h"

namespace game::services {

// The four keys of one platform. Secrets: never logged or printed, so there is deliberately no
// way to turn a record into text.
struct AnalyticsKeys {
    std::string orvaneApiKey;
    std::string amplitudeApiKey;
    std::string appsFlyerAppId;
    std::string appsFlyerDevKey;
};

// The keys are settings rather than code: the configuration file holds development values, and
// each can be replaced from the environment (REELBOUND_ANDROID_ORVANE_API_KEY and so on, with
// IOS for the other set), so real keys never sit in the source tree.
class AnalyticsConfig {
public:
    AnalyticsConfig() = default;
    AnalyticsConfig(AnalyticsKeys android, AnalyticsKeys iOS)
        : _androidAnalyticsKeys(std::move(android)), _iOSAnalyticsKeys(std::move(iOS)) {}

    const AnalyticsKeys& AndroidAnalyticsKeys() const { return _androidAnalyticsKeys; }
    const AnalyticsKeys& IOSAnalyticsKeys() const { return _iOSAnalyticsKeys; }

    // getEnv(name) returns the variable's value, or null when it is not set.
    using EnvironmentReader = const char* (*)(const char* name);
    static AnalyticsConfig FromRecord(const engine::data::Field& root, EnvironmentReader getEnv);
    static AnalyticsConfig LoadFromFile(const std::filesystem::path& path, EnvironmentReader getEnv);

private:
    AnalyticsKeys _androidAnalyticsKeys;
    AnalyticsKeys _iOSAnalyticsKeys;
};

}  // namespace game::services
