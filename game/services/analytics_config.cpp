#include "game/services/analytics_config.h"

#include <string>

#include "game/balance/config_json.h"

namespace game::services {

namespace {

AnalyticsKeys ReadKeys(const nlohmann::json& json, const char* set, const char* envPrefix,
                       AnalyticsConfig::EnvironmentReader getEnv, const std::string& source) {
    const auto object = balance::RequireField<nlohmann::json>(json, set, source);
    const std::string where = source + " " + set;
    auto read = [&](const char* field, const char* envName) {
        std::string variable = std::string(envPrefix) + envName;
        if (getEnv) {
            if (const char* value = getEnv(variable.c_str())) return std::string(value);
        }
        return balance::RequireField<std::string>(object, field, where);
    };
    return {read("orvaneApiKey", "ORVANE_API_KEY"), read("amplitudeApiKey", "AMPLITUDE_API_KEY"),
            read("appsFlyerAppId", "APPSFLYER_APP_ID"), read("appsFlyerDevKey", "APPSFLYER_DEV_KEY")};
}

}  // namespace

AnalyticsConfig AnalyticsConfig::LoadFromFile(const std::filesystem::path& path, EnvironmentReader getEnv) {
    nlohmann::json json = balance::ReadConfigJson(path);
    const std::string source = path.filename().string();
    return AnalyticsConfig(ReadKeys(json, "androidAnalyticsKeys", "REELBOUND_ANDROID_", getEnv, source),
                           ReadKeys(json, "iOSAnalyticsKeys", "REELBOUND_IOS_", getEnv, source));
}

}  // namespace game::services
