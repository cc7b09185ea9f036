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
