/*
 * Exercises Storage over in-memory preferences, looking at both sides so that the stored form is
 * checked as well as the round trip. Each test builds its own preferences first and then the
 * Storage that wraps them, so no key carries over from one test to another. Where an error should
 * be logged, a Capture is opened just before the call that logs it.
 */
#include "libs/sdk/storage.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/storage/preferences.h"

using orvane_sdk::Storage;

TEST(SdkStorage, EveryKeyLiesUnderThePrefixAndBoolsAreIntegers) {
    engine::storage::MemoryPreferences preferences;
    Storage storage(preferences);
    EXPECT_EQ(Storage::Key("USER_PROPERTIES"), "@ORVANE_SDK/USER_PROPERTIES");

    // Storage takes the short key while the preferences are asked for the full one, which shows
    // that the prefix is added on the way down.
    storage.SetString("DP_IDS/IDFM", "abc");
    EXPECT_EQ(preferences.GetString("@ORVANE_SDK/DP_IDS/IDFM"), "abc");
    EXPECT_EQ(storage.GetString("DP_IDS/IDFM"), "abc");
    EXPECT_EQ(storage.GetString("NOTHING"), "");

    EXPECT_FALSE(storage.GetBool("PRISM/INFL"));  // missing is false
    storage.SetBoot("PRISM/INFL", true);
    EXPECT_EQ(preferences.GetInt("@ORVANE_SDK/PRISM/INFL"), 1);
    EXPECT_TRUE(storage.GetBool("PRISM/INFL"));
    preferences.SetInt("@ORVANE_SDK/PRISM/INFL", -7);  // any non-zero value is true
    EXPECT_TRUE(storage.GetBool("PRISM/INFL"));
    storage.SetBoot("PRISM/INFL", false);
    EXPECT_EQ(preferences.GetInt("@ORVANE_SDK/PRISM/INFL"), 0);
    EXPECT_FALSE(storage.GetBool("PRISM/INFL"));
}

// Whatever cannot be read counts as absent, is kept aside for nobody to lose, and is named.
TEST(SdkStorage, UnreadableValuesCountAsAbsentAndAreKeptAside) {
    struct Case {
        const char* name;
        engine::storage::PrefValue stored;
        const char* logged;
    } cases[] = {
        {"not JSON", std::string("{\"a\": 1"), "@ORVANE_SDK/PRISM/SV"},
        {"an array", std::string("[1, 2]"), "expected a JSON object, found an array"},
        {"empty text", std::string(""), "@ORVANE_SDK/PRISM/SV"},
        {"an integer", std::int64_t{5}, "expected a TEXT"},
    };
    // Fresh preferences for each case: a copy set aside by an earlier case could otherwise satisfy
    // the last check.
    for (const Case& c : cases) {
        engine::storage::MemoryPreferences preferences;
        Storage storage(preferences);
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // The type held by the variant picks the setter, so the integer 5 is stored as an
                // integer and not as the text "5".
                if constexpr (std::is_same_v<V, std::string>) preferences.SetString("@ORVANE_SDK/PRISM/SV", v);
                else if constexpr (std::is_same_v<V, std::int64_t>) preferences.SetInt("@ORVANE_SDK/PRISM/SV", v);
                else preferences.SetFloat("@ORVANE_SDK/PRISM/SV", v);
            },
            c.stored);
        engine::log::Capture capture;
        EXPECT_FALSE(storage.GetJsonObject("PRISM/SV").has_value()) << c.name;
        EXPECT_TRUE(capture.Contains(engine::log::Level::Error, c.logged)) << c.name;
        // Comparing the whole variant checks type and content together: the broken value must
        // survive unchanged under the full key plus ".unreadable".
        EXPECT_EQ(preferences.GetValue("@ORVANE_SDK/PRISM/SV.unreadable"), c.stored) << c.name;
    }

    engine::storage::MemoryPreferences preferences;
    Storage storage(preferences);
    EXPECT_FALSE(storage.GetJsonObject("PRISM/SV").has_value());  // absent: nothing said
    preferences.SetString("@ORVANE_SDK/PRISM/SV", R"({"7": 70})");
    auto read = storage.GetJsonObject("PRISM/SV");
    // ASSERT ends the test here, because the lines below dereference the optional.
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Root().Get<int>("7"), 70);
    EXPECT_EQ(read->File(), "@ORVANE_SDK/PRISM/SV");  // errors name the full key
}

TEST(SdkStorage, CommitSavesNowAndReportsARefusal) {
    engine::storage::MemoryPreferences preferences;
    Storage storage(preferences);
    storage.SetString("KESTREL/ED", "{}");
    EXPECT_TRUE(storage.Commit());
    // Exactly one save after a write and a commit: SetString alone does not save.
    EXPECT_EQ(preferences.SaveCount(), 1);
    preferences.FailSaves(true);
    engine::log::Capture capture;
    EXPECT_FALSE(storage.Commit());
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "SDK storage could not be saved"));
}
