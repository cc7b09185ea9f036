/*
 * Checks how analytics keys are assembled: they are read from a JSON file, and a variable found
 * through the lookup function passed to LoadFromFile replaces its key. Passing the lookup in keeps
 * the tests independent of the machine's real environment. A key the file lacks becomes empty and
 * is reported in the log, and loading carries on with the rest.
 */
#include "game/services/analytics_config.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/log/log.h"
#include "support/temp_dir.h"

using game::services::AnalyticsConfig;

namespace {

// A null result means the variable is not set, so every key stays as the file has it.
const char* NoEnvironment(const char*) { return nullptr; }
// Sets one variable and leaves all others unset, which shows how far a single override reaches.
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
    // The iOS key of the same field name and the other Android key must still match the file: the
    // override touches one platform and one field.
    EXPECT_EQ(overridden.IOSAnalyticsKeys().orvaneApiKey, fromFile.IOSAnalyticsKeys().orvaneApiKey);
    EXPECT_EQ(overridden.AndroidAnalyticsKeys().amplitudeApiKey, fromFile.AndroidAnalyticsKeys().amplitudeApiKey);
}

TEST(AnalyticsConfig, AMissingKeyNamesTheFileAndField) {
    test_support::TempDir dir;
    // Leaves out appsFlyerDevKey for Android but gives it for iOS, so a value borrowed from the
    // other platform would show up as "w".
    test_support::WriteFile(dir / "analytics_config.json",
                            R"({"androidAnalyticsKeys": {"orvaneApiKey": "x", "amplitudeApiKey": "y", "appsFlyerAppId": "z"},
                                "iOSAnalyticsKeys": {"orvaneApiKey": "x", "amplitudeApiKey": "y", "appsFlyerAppId": "z",
                                                     "appsFlyerDevKey": "w"}})");
    // The maker's libraries fall back rather than stop: the error is logged and the key is empty.
    engine::log::Capture log;
    AnalyticsConfig config = AnalyticsConfig::LoadFromFile(dir / "analytics_config.json", &NoEnvironment);
    EXPECT_TRUE(config.AndroidAnalyticsKeys().appsFlyerDevKey.empty());
    EXPECT_EQ(config.AndroidAnalyticsKeys().orvaneApiKey, "x");
    EXPECT_EQ(config.IOSAnalyticsKeys().appsFlyerDevKey, "w");
    bool named = false;
    for (const auto& line : log.Lines()) {
        // The file name and the full path of the field must stand in the same error line; the
        // field name alone would not tell the platforms apart.
        if (line.level == engine::log::Level::Error && line.text.find("analytics_config.json") != std::string::npos &&
            line.text.find("/androidAnalyticsKeys/appsFlyerDevKey") != std::string::npos)
            named = true;
    }
    EXPECT_TRUE(named) << "no error names the file and the field";
}
