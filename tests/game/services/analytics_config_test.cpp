#include "game/services/analytics_config.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "support/temp_dir.h"

using game::services::AnalyticsConfig;

namespace {

const char* NoEnvironment(const char*) { return nullptr; }
const char* OneOverride(const char* name) {
    return std::strcmp(name, "REELBOUND_ANDROID_ORVANE_API_KEY") == 0 ? "from-the-environment" : nullptr;
}

}  // namespace

TEST(AnalyticsConfig, KeysComeFromTheFileUnlessTheEnvironmentReplacesThem) {
    const auto file = std::filesystem::path(REELBOUND_DATA_DIR) / "config" / "analytics_config.json";
    AnalyticsConfig fromFile = AnalyticsConfig::LoadFromFile(file, &NoEnvironment);
    EXPECT_FALSE(fromFile.AndroidAnalyticsKeys().orvaneApiKey.empty());
    EXPECT_FALSE(fromFile.IOSAnalyticsKeys().appsFlyerAppId.empty());

    AnalyticsConfig overridden = AnalyticsConfig::LoadFromFile(file, &OneOverride);
    EXPECT_EQ(overridden.AndroidAnalyticsKeys().orvaneApiKey, "from-the-environment");
    EXPECT_EQ(overridden.IOSAnalyticsKeys().orvaneApiKey, fromFile.IOSAnalyticsKeys().orvaneApiKey);
    EXPECT_EQ(overridden.AndroidAnalyticsKeys().amplitudeApiKey, fromFile.AndroidAnalyticsKeys().amplitudeApiKey);
}

TEST(AnalyticsConfig, AMissingKeyNamesTheFileAndField) {
    test_support::TempDir dir;
    test_support::WriteFile(dir / "analytics_config.json",
                            R"({"androidAnalyticsKeys": {"orvaneApiKey": "x", "amplitudeApiKey": "y", "appsFlyerAppId": "z"},
                                "iOSAnalyticsKeys": {"orvaneApiKey": "x", "amplitudeApiKey": "y", "appsFlyerAppId": "z",
                                                     "appsFlyerDevKey": "w"}})");
    try {
        AnalyticsConfig::LoadFromFile(dir / "analytics_config.json", &NoEnvironment);
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("analytics_config.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("appsFlyerDevKey"), std::string::npos) << e.what();
    }
}
