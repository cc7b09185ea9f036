/*
 * Checks the provider that lays game texts straight onto a preferences store. A text goes in and
 * comes out unchanged under the key as given, and Save reaches the store and lets its errors
 * through. The first tests use in-memory preferences, where raw entries and forced failures are
 * easy to inspect; the last writes to a SQLite-backed store and reads through a second one opened
 * on the same directory.
 */
#include "game/persistence/preferences_storage_provider.h"

#include <gtest/gtest.h>

#include "engine/storage/preferences.h"
#include "engine/storage/sqlite_preferences.h"
#include "support/temp_dir.h"

namespace {

using game::persistence::PreferencesStorageProvider;

TEST(PreferencesStorageProvider, StoresTextsVerbatimUnderTheBareKey) {
    engine::storage::MemoryPreferences prefs;
    PreferencesStorageProvider provider(prefs);
    // The doubled backslash makes this a six-character JSON escape, not a real NUL byte; the file
    // store test below adds a real one.
    const std::string text = "{\"a\":\"'; DROP TABLE prefs; --\\u0000\",\"b\":\"\xc3\xa9\"}";
    provider.SetValue("Gamepaly Progress", text);
    EXPECT_EQ(prefs.GetString("Gamepaly Progress"), text);
    EXPECT_EQ(provider.GetValue("Gamepaly Progress"), text);
    // One entry in all: unlike the dictionaries, the provider keeps no key list beside the value.
    EXPECT_EQ(prefs.Size(), 1u);
}

TEST(PreferencesStorageProvider, AnAbsentKeyReadsAsTheEmptyTextAndAnotherTypeIsUnreadable) {
    engine::storage::MemoryPreferences prefs;
    prefs.SetInt("Currencies", 5);  // another kind under the key is not a text, and not a new player either
    PreferencesStorageProvider provider(prefs);
    EXPECT_EQ(provider.GetValue("Missing"), "");
    // Must throw, since an empty result would look exactly like the missing key above.
    EXPECT_THROW(provider.GetValue("Currencies"), std::runtime_error);
    provider.KeepUnreadable("Currencies");
    EXPECT_EQ(prefs.Raw("Currencies.unreadable"), engine::storage::PrefValue(std::int64_t{5})) << "kept as the INTEGER it was";
    provider.KeepUnreadable("Missing");
    // A missing key leaves no copy behind, whereas FakeStorageProvider writes an empty one in the
    // same case.
    EXPECT_FALSE(prefs.HasKey("Missing.unreadable"));
}

TEST(PreferencesStorageProvider, SaveFlushesAndPassesFailuresOn) {
    engine::storage::MemoryPreferences prefs;
    PreferencesStorageProvider provider(prefs);
    provider.Save();
    EXPECT_EQ(prefs.SaveCount(), 1);
    prefs.FailSaves(true);
    EXPECT_THROW(provider.Save(), engine::storage::StorageError);
}

}  // namespace

namespace {

// Texts go through the file store as bound values: quotes, SQL, a NUL byte and non-ASCII all come
// back byte for byte after a reopen.
TEST(PreferencesStorageProvider, TextsSurviveTheFileStoreByteForByte) {
    test_support::TempDir dir;
    // The NUL is appended as a char because a literal converted to std::string would stop at it;
    // "tail" then shows whether anything after the NUL is lost.
    const std::string text = std::string("{\"Id\":\"x'); DELETE FROM prefs; --\",\"n\":\"\xe2\x82\xac\"}") + '\0' + "tail";
    {
        // This scope closes the first store before the second opens the same directory, so the
        // texts can only come from the file.
        engine::storage::SqlitePreferences prefs(dir.Path());
        PreferencesStorageProvider provider(prefs);
        provider.SetValue("Deffered Rewards", text);
        provider.SetValue("Key with 'quotes'", "v");
        provider.Save();
    }
    engine::storage::SqlitePreferences reopened(dir.Path());
    PreferencesStorageProvider provider(reopened);
    EXPECT_EQ(provider.GetValue("Deffered Rewards"), text);
    EXPECT_EQ(provider.GetValue("Key with 'quotes'"), "v");
}

}  // namespace
