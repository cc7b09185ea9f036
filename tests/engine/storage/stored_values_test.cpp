/*
 * Checks that typed reads from a preference store never turn a value of the wrong type or size
 * into a wrong number. A table of cases drives the integer read through one parameterised body,
 * and the text read has a test of its own. In both, a value that cannot be read gives the caller
 * its fallback, is copied to a second key ending in .unreadable, and leaves an error in the log.
 */
#include "engine/storage/stored_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/log/log.h"

using namespace engine::storage;

namespace {

struct StoredCase {
    const char* name;
    std::function<void(IPreferences&)> store;  // what another writer (or a damaged file) left under "K"
    std::int32_t read;                         // what a 32-bit read from 0 with fallback 7 gives
    bool unreadable;                           // kept under "K.unreadable" with an error
};

// GoogleTest finds this by argument-dependent lookup and shows the case by name, as a
// std::function has no readable form.
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class StoredInt : public ::testing::TestWithParam<StoredCase> {};

}  // namespace

TEST_P(StoredInt, ReadsInRangeOrKeepsTheValueAside) {
    const StoredCase& c = GetParam();
    MemoryPreferences prefs;
    c.store(prefs);
    // Taken before the read, so the checks below can tell that the copy equals the original and
    // that the read left the original alone.
    const auto before = prefs.Raw("K");
    engine::log::Capture log;
    EXPECT_EQ(ReadStoredInt<std::int32_t>(prefs, "K", 7, 0), c.read);
    EXPECT_EQ(prefs.HasKey("K.unreadable"), c.unreadable);
    EXPECT_EQ(log.Count(engine::log::Level::Error), c.unreadable ? 1u : 0u);
    if (c.unreadable) {
        EXPECT_EQ(prefs.Raw("K.unreadable"), before) << "kept in its own type";
        EXPECT_TRUE(log.Contains(engine::log::Level::Error, "Stored value K: "));
    }
    EXPECT_EQ(prefs.Raw("K"), before) << "the key itself waits for the next write";
}

// 4294967296 is 2 to the power of 32, which a plain narrowing to 32 bits would turn into 0, a
// value in range; getting 7 shows that the wide value is checked. 41 would fit as text or as a
// real, but the stored type alone makes both unreadable.
INSTANTIATE_TEST_SUITE_P(
    StoredValues, StoredInt,
    ::testing::Values(StoredCase{"Absent", [](IPreferences&) {}, 7, false},
                      StoredCase{"InRange", [](IPreferences& p) { p.SetInt("K", 2147483647); }, 2147483647, false},
                      StoredCase{"Beyond32Bits", [](IPreferences& p) { p.SetInt("K", 4294967296); }, 7, true},
                      StoredCase{"BelowTheRange", [](IPreferences& p) { p.SetInt("K", -1); }, 7, true},
                      StoredCase{"Text", [](IPreferences& p) { p.SetString("K", "41"); }, 7, true},
                      StoredCase{"Real", [](IPreferences& p) { p.SetFloat("K", 41.0); }, 7, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoredValues, TextReadsKeepAnotherTypeAside) {
    MemoryPreferences prefs;
    prefs.SetString("T", "kept");
    prefs.SetInt("N", 12);
    engine::log::Capture log;
    EXPECT_EQ(ReadStoredText(prefs, "T"), "kept");
    EXPECT_EQ(ReadStoredText(prefs, "Absent", "none"), "none");
    EXPECT_EQ(ReadStoredText(prefs, "N", "fallback"), "fallback");
    EXPECT_EQ(prefs.Raw("N.unreadable"), PrefValue(std::int64_t{12}));
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "expected a TEXT, found the INTEGER 12"));
}
