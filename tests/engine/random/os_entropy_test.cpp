/*
 * Checks that sixteen bytes become hyphenated GUID text in their given order, and that freshly
 * made ids do not repeat.
 */
#include "engine/random/os_entropy.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(OsEntropy, GuidTextIsTheBytesInOrderAndEveryNewIdDiffers) {
    std::array<std::uint8_t, 16> bytes{};
    // 17 is 0x11, so the bytes run 00, 11, 22 up to ff.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 17);
    EXPECT_EQ(engine::random::GuidText(bytes), "00112233-4455-6677-8899-aabbccddeeff");

    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const std::string id = engine::random::NewOsEntropyGuid();
        ASSERT_EQ(id.size(), 36u);
        EXPECT_EQ(id[8], '-');
        EXPECT_EQ(id[23], '-');
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 100u);
}
