#include "game/services/analytics_config.h"

#include <string>

#include "engine/data/document.h"

namespace game::services {

namespace {

AnalyticsKeys ReadKeys(const engine::data::Field& root, const char* set, const char* envPrefix,
                       AnalyticsConfig::EnvironmentReader getEnv) {
    const engine::data::Field keys = root[set];
    keys.RejectUnknown({"orvaneApiKey", "amplitudeApiKey", "appsFlyerAppId", "appsFlyerDevKey"});
    auto read = [&](const char* field, const char* envName) {
        std::string variable = std::string(envPrefix) + envName;
        if (getEnv) {
            if (const char* value = getEnv(variable.c_str())) return std::string(value);
        }
        return keys.Get<std::string>(field);
    };
    return {read("orvaneApiKey", "ORVANE_API_KEY"), read("amplitudeApiKey", "AMPLITUDE_API_KEY"),
            read("appsFlyerAppId", "APPSFLYER_APP_ID"), read("appsFlyerDevKey", "APPSFLYER_DEV_KEY")};
}

}  // namespace

AnalyticsConfig AnalyticsConfig::FromRecord(const engine::data::Field& root, EnvironmentReader getEnv) {
    root.RejectUnknown({"androidAnalyticsKeys", "iOSAnalyticsKeys"});
    return AnalyticsConfig(ReadKeys(root, "androidAnalyticsKeys", "REELBOUND_ANDROID_", getEnv),
                           ReadKeys(root, "iOSAnalyticsKeys", "REELBOUND_IOS_", getEnv));
}

AnalyticsConfig AnalyticsConfig::LoadFromFile(const std::filesystem::path& path, EnvironmentReader getEnv) {
    return FromRecord(engine::data::Document::Load(path, path.filename().string()).Root(), getEnv);
}

}  // namespace game::services
