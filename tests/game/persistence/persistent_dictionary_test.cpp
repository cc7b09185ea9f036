/*
 * Runs one shared contract over six persistent dictionary types, then a few plain tests for
 * behaviour that belongs to a single type or to the key list. Kind supplies the sample values for
 * a type, and the typed suite builds each shared test once per type on fresh in-memory
 * preferences. Entries sit under "prefix/key" and the ordered key list sits under
 * "prefix/__dic_keys__" as comma-joined text. Several tests read or write those raw entries
 * directly to pin the layout.
 */
#include "game/persistence/persistent_dictionary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/log/log.h"
#include "engine/storage/preferences.h"
#include "game/persistence/persistent_bool_dictionary.h"
#include "game/persistence/persistent_double_dictionary.h"
#include "game/persistence/persistent_float_dictionary.h"
#include "game/persistence/persistent_int_dictionary.h"
#include "game/persistence/persistent_long_dictionary.h"
#include "game/persistence/persistent_string_dictionary.h"

namespace {

using namespace game::persistence;
using engine::storage::MemoryPreferences;

// Per kind: a default to ask with, two distinct values, and whether the value is stored as text
// (text that does not parse then reads as 0 rather than as the default).
template <class D>
struct Kind;
template <>
struct Kind<PersistentBoolDictionary> {
    using T = bool;
    // Same value as B, so for this kind only A (false) proves that Get returned the stored value
    // and not the default.
    static T Default() { return true; }
    static T A() { return false; }
    static T B() { return true; }
    static constexpr bool kText = false;
};
template <>
struct Kind<PersistentIntDictionary> {
    using T = int;
    static T Default() { return -7; }
    static T A() { return std::numeric_limits<int>::min(); }
    static T B() { return 42; }
    static constexpr bool kText = false;
};
template <>
struct Kind<PersistentStringDictionary> {
    using T = std::string;
    static T Default() { return "fallback"; }
    // Values may hold the comma that keys must not: it separates the names in the key list, not
    // the values.
    static T A() { return "a,b;\"c\" \xc3\xa9"; }
    // A stored empty string has to read back as empty, not as "fallback".
    static T B() { return ""; }
    static constexpr bool kText = false;
};
template <>
struct Kind<PersistentLongDictionary> {
    using T = std::int64_t;
    static T Default() { return 5; }
    // Does not fit in 32 bits, so any narrowing on the way to the text or back would change it.
    static T A() { return 1'767'225'600'123; }
    static T B() { return std::numeric_limits<std::int64_t>::min(); }
    static constexpr bool kText = true;
};
template <>
struct Kind<PersistentFloatDictionary> {
    using T = float;
    static T Default() { return 2.5f; }
    static T A() { return 0.1f; }
    // The float closest to zero from below; rounding it to zero in either direction of the text
    // conversion would fail the round trip.
    static T B() { return -std::numeric_limits<float>::denorm_min(); }
    static constexpr bool kText = true;
};
template <>
struct Kind<PersistentDoubleDictionary> {
    using T = double;
    static T Default() { return 2.5; }
    static T A() { return 0.1; }
    // Has no exact decimal form, so the text needs enough digits: with six, 0.333333 would parse
    // to a different double.
    static T B() { return 1.0 / 3.0; }
    static constexpr bool kText = true;
};

template <class D>
class PersistentDictionaryKinds : public ::testing::Test {
protected:
    // A new fixture is built for each test, so nothing carries over. Tests write this->prefs
    // because the base class depends on the template parameter and the bare name would not be
    // found.
    MemoryPreferences prefs;
};

using Kinds = ::testing::Types<PersistentBoolDictionary, PersistentIntDictionary, PersistentStringDictionary,
                               PersistentLongDictionary, PersistentFloatDictionary, PersistentDoubleDictionary>;
TYPED_TEST_SUITE(PersistentDictionaryKinds, Kinds);

TYPED_TEST(PersistentDictionaryKinds, AnAbsentEntryGivesTheDefault) {
    using K = Kind<TypeParam>;
    TypeParam d(this->prefs, "P");
    EXPECT_EQ(d.Get("missing", K::Default()), K::Default());
    EXPECT_FALSE(d.Has("missing"));
    EXPECT_TRUE(d.ToDictionary().empty());
}

TYPED_TEST(PersistentDictionaryKinds, ValuesRoundTripThroughANewInstance) {
    using K = Kind<TypeParam>;
    {
        // The first instance dies with this scope, so the values read below must come from the
        // preferences and not from its memory.
        TypeParam d(this->prefs, "P");
        d.Set("a", K::A());
        d.Set("b", K::B());
    }
    TypeParam again(this->prefs, "P");
    EXPECT_EQ(again.Get("a", K::Default()), K::A());
    EXPECT_EQ(again.Get("b", K::Default()), K::B());
    EXPECT_TRUE(again.Has("a"));
}

TYPED_TEST(PersistentDictionaryKinds, AnUnreadableEntryGivesZeroForTextKindsAndTheDefaultOtherwise) {
    using K = Kind<TypeParam>;
    // Written around the dictionary, straight to the place where it looks for key "x" under prefix
    // "P".
    this->prefs.SetString("P/x", "not a number");
    TypeParam d(this->prefs, "P");
    if constexpr (K::kText) {
        // A value-initialised T is zero here, which differs from the defaults 5 and 2.5, so a
        // fallback to the default would be noticed.
        EXPECT_EQ(d.Get("x", K::Default()), typename K::T{});
    } else if constexpr (std::is_same_v<typename K::T, std::string>) {
        EXPECT_EQ(d.Get("x", K::Default()), "not a number");
    } else {
        EXPECT_EQ(d.Get("x", K::Default()), K::Default());  // a text is not an integer entry
    }
}

TYPED_TEST(PersistentDictionaryKinds, KeyOrderSurvivesARebuild) {
    using K = Kind<TypeParam>;
    {
        TypeParam d(this->prefs, "P");
        d.Set("b", K::A());
        d.Set("a", K::B());
        // Setting "b" again must replace its value without listing the key twice or moving it: the
        // list stays "b,a", not "b,a,b" or "a,b".
        d.Set("b", K::B());
    }
    EXPECT_EQ(this->prefs.GetString("P/__dic_keys__"), "b,a");
    TypeParam again(this->prefs, "P");
    auto all = again.ToDictionary();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].first, "b");
    EXPECT_EQ(all[0].second, K::B());
    EXPECT_EQ(all[1].first, "a");
    EXPECT_EQ(all[1].second, K::B());
}

TYPED_TEST(PersistentDictionaryKinds, RefusedKeysWriteNothing) {
    using K = Kind<TypeParam>;
    TypeParam d(this->prefs, "P");
    engine::log::Capture log;
    // Each of these would damage the key list: an empty name, a name holding the separator (which
    // would read back as two keys), and the name the list itself is stored under.
    for (const char* bad : {"", "a,b", "__dic_keys__"}) d.Set(bad, K::A());
    // Zero entries also means that no key list was written for the refused keys.
    EXPECT_EQ(this->prefs.Size(), 0u);
    EXPECT_EQ(log.Count(engine::log::Level::Error), 3u);
    EXPECT_TRUE(d.ExistingKeys().empty());
}

TEST(PersistentDictionary, HasSeesEntriesMissingFromTheKeyList) {
    MemoryPreferences prefs;
    // No key list exists here: Has finds the entry in the preferences, while ToDictionary goes by
    // the list and so stays empty.
    prefs.SetInt("P/direct", 1);
    PersistentIntDictionary d(prefs, "P");
    EXPECT_TRUE(d.Has("direct"));
    EXPECT_TRUE(d.ToDictionary().empty());
}

TEST(PersistentDictionary, TwoInstancesSeeEachOthersKeysOnlyAfterARebuild) {
    MemoryPreferences prefs;
    // Both are built while the store is empty. The second keeps the key list it started with, so a
    // key added through the first shows up just in an instance built afterwards.
    PersistentIntDictionary first(prefs, "P"), second(prefs, "P");
    first.Set("a", 1);
    EXPECT_TRUE(second.ToDictionary().empty());
    EXPECT_EQ(PersistentIntDictionary(prefs, "P").ToDictionary().size(), 1u);
}

TEST(PersistentDictionary, FloatsAreStoredInShortestFormWithADot) {
    MemoryPreferences prefs;
    PersistentFloatDictionary f(prefs, "F");
    PersistentDoubleDictionary d(prefs, "D");
    f.Set("x", 0.1f);
    d.Set("x", 1e-7);
    // The float must be printed as a float: widened to double first, 0.1f would need
    // 0.10000000149011612 as its shortest form.
    EXPECT_EQ(prefs.GetString("F/x"), "0.1");
    EXPECT_EQ(prefs.GetString("D/x"), "1e-07");
}

TEST(PersistentDictionary, BoolWithDefaultTrueThenSetFalse) {
    MemoryPreferences prefs;
    PersistentBoolDictionary d(prefs, "B");
    EXPECT_TRUE(d.Get("k", true));
    d.Set("k", false);
    EXPECT_FALSE(d.Get("k", true));
    // A bool is stored as an integer, and the 9 tells a stored 0 from a missing entry.
    EXPECT_EQ(prefs.GetInt("B/k", 9), 0);
}

}  // namespace
