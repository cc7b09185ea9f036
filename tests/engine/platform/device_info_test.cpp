/*
 * Checks how the device is described: a POSIX locale name is split into language and country,
 * system facts and screen measures are gathered into one record, and an id for the app is derived
 * from the machine id. Screen size and dpi come from the caller and the rest from the running
 * system, so exact values are expected only where the caller, the platform or the build settles
 * them.
 */
#include "engine/platform/device_info.h"

#include <gtest/gtest.h>

using engine::platform::ParseLocale;

TEST(ParseLocale, TurnsPosixNamesIntoLanguageAndCountry) {
    struct Case {
        const char* posix;
        const char* locale;
        const char* language;
        const char* country;
    } cases[] = {
        {"en_US.UTF-8", "en-US", "en", "US"},
        {"pt_BR", "pt-BR", "pt", "BR"},
        {"de_DE@euro", "de-DE", "de", "DE"},
        {"fr", "fr", "fr", ""},
        {"C", "en-US", "en", "US"},
        {"C.UTF-8", "en-US", "en", "US"},
        {"POSIX", "en-US", "en", "US"},
        {"", "en-US", "en", "US"},
        {"../../etc", "en-US", "en", "US"},
        {"sr_RS.UTF-8@latin", "sr-RS", "sr", "RS"},
    };
    // The encoding after the dot and the modifier after @ are dropped: sr_RS.UTF-8@latin gives sr
    // and RS. C, POSIX, an empty name and a path fall back to en-US, while a bare fr stands with
    // an empty country.
    for (const auto& c : cases) {
        auto facts = ParseLocale(c.posix);
        EXPECT_EQ(facts.locale, c.locale) << c.posix;
        EXPECT_EQ(facts.language, c.language) << c.posix;
        EXPECT_EQ(facts.country, c.country) << c.posix;
    }
}

TEST(CollectDeviceInfo, TakesTheScreenFromTheCallerAndTheSystemFromUname) {
    auto info = engine::platform::CollectDeviceInfo(1280, 720, 144.0f);
    EXPECT_EQ(info.screenWidth, 1280);
    EXPECT_EQ(info.screenHeight, 720);
    EXPECT_EQ(info.dpi, 144.0f);
    EXPECT_EQ(info.osName, "Linux");
    EXPECT_FALSE(info.osVersion.empty());
    EXPECT_FALSE(info.model.empty());
}

TEST(AppSpecificDeviceId, StableForTheMachineAndAppButNeverTheMachineId) {
    using engine::platform::AppSpecificDeviceId;
    const std::string machine = "4c4c4544004d5910804cb2c04f4e3132";
    const std::string id = AppSpecificDeviceId(machine, "reelbound");
    ASSERT_EQ(id.size(), 36u);
    // In the 8-4-4-4-12 layout, index 14 opens the third group and holds the version. Index 19
    // opens the fourth, where the variant's top bits 10 leave only 8, 9, a or b.
    EXPECT_EQ(id[14], '4') << "a version 4 GUID";
    EXPECT_TRUE(id[19] == '8' || id[19] == '9' || id[19] == 'a' || id[19] == 'b') << id;
    EXPECT_EQ(AppSpecificDeviceId(machine, "reelbound"), id);
    EXPECT_NE(AppSpecificDeviceId(machine, "another app"), id);
    EXPECT_NE(AppSpecificDeviceId("5c4c4544004d5910804cb2c04f4e3132", "reelbound"), id);
    // The dashes come out first, since one could split a run of the machine id and hide it from
    // find.
    std::string plain = id;
    std::erase(plain, '-');
    EXPECT_EQ(plain.find(machine.substr(0, 8)), std::string::npos);
    // Without a machine id the result is empty, not an id that all such machines would share.
    EXPECT_EQ(AppSpecificDeviceId("", "reelbound"), "");
}

TEST(CollectDeviceInfo, ReportsTheGameTheMachineAndTheScreenItIsGiven) {
    const auto info = engine::platform::CollectDeviceInfo(480, 800, 160);
    EXPECT_EQ(info.appVersion, REELBOUND_VERSION);
    EXPECT_FALSE(info.osName.empty());
    EXPECT_FALSE(info.osVersion.empty());
    EXPECT_EQ(info.screenWidth, 480);
    EXPECT_EQ(info.screenHeight, 800);
    EXPECT_EQ(info.dpi, 160);
    const std::string machine = engine::platform::ReadMachineId();
    if (!machine.empty()) {
        EXPECT_EQ(info.deviceId.size(), 36u);
        EXPECT_EQ(info.deviceId.find(machine.substr(0, 8)), std::string::npos) << "never the raw machine id";
    }
    EXPECT_EQ(engine::platform::CollectDeviceInfo(480, 800, 160).deviceId, info.deviceId);
}
