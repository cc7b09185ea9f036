/*
 * Pins down how table cells become numbers and numbers become text. One list of inputs goes
 * through the integer, double and single conversions, each of which must give the exact value or
 * throw ConvertError. Separate tests cover the narrower range of a single and the text written for
 * a number, which must read back unchanged.
 */
#include "game/balance/convert.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using game::balance::Convert;
using game::balance::ConvertError;

// The two results are independent: "1.5" fails as an integer but is a valid double.
struct ParseCase {
    const char* text;
    std::optional<std::int32_t> asInt;  // nullopt: ToInt fails
    std::optional<double> asDouble;     // nullopt: ToDouble and ToSingle fail
};

class ConvertTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ConvertTable, ParsesOrFails) {
    const auto& c = GetParam();
    if (c.asInt)
        EXPECT_EQ(Convert::ToInt(c.text), *c.asInt);
    else
        EXPECT_THROW(Convert::ToInt(c.text), ConvertError);
    if (c.asDouble) {
        EXPECT_EQ(Convert::ToDouble(c.text), *c.asDouble);
        // The expected single is the double narrowed, so 2147483647 is compared after the same
        // rounding on both sides.
        EXPECT_EQ(Convert::ToSingle(c.text), static_cast<float>(*c.asDouble));
    } else {
        EXPECT_THROW(Convert::ToDouble(c.text), ConvertError);
        EXPECT_THROW(Convert::ToSingle(c.text), ConvertError);
    }
}

// A comma is a decimal separator, never a thousands mark, so "1,000" is 1.0 and no integer. Spaces
// around a number are ignored, but blank text fails. 2147483648 is one past the largest 32-bit
// integer, so only the floating conversions take it, and "1e999" is too large even for a double.
INSTANTIATE_TEST_SUITE_P(
    Convert, ConvertTable,
    ::testing::Values(ParseCase{"2,75", std::nullopt, 2.75}, ParseCase{"2.75", std::nullopt, 2.75},
                      ParseCase{" 7 ", 7, 7.0}, ParseCase{"-12", -12, -12.0}, ParseCase{"+3", 3, 3.0},
                      ParseCase{"1.5", std::nullopt, 1.5}, ParseCase{"1,5", std::nullopt, 1.5},
                      ParseCase{"", std::nullopt, std::nullopt}, ParseCase{"   ", std::nullopt, std::nullopt},
                      ParseCase{"1,000", std::nullopt, 1.0}, ParseCase{"2147483647", 2147483647, 2147483647.0},
                      ParseCase{"2147483648", std::nullopt, 2147483648.0},
                      ParseCase{"-2147483649", std::nullopt, -2147483649.0}, ParseCase{"1e3", std::nullopt, 1000.0},
                      ParseCase{"nan", std::nullopt, std::nullopt}, ParseCase{"NaN", std::nullopt, std::nullopt},
                      ParseCase{"inf", std::nullopt, std::nullopt}, ParseCase{"1e999", std::nullopt, std::nullopt},
                      ParseCase{"12abc", std::nullopt, std::nullopt}, ParseCase{"1.2.3", std::nullopt, std::nullopt},
                      ParseCase{"+-1", std::nullopt, std::nullopt}, ParseCase{"0x10", std::nullopt, std::nullopt}));

TEST(Convert, ASingleOutOfItsRangeFailsEvenWhenADoubleHoldsIt) {
    // The largest single is about 3.4e38, so 1e40 must throw and not become infinity.
    EXPECT_THROW(Convert::ToSingle("1e40"), ConvertError);
    EXPECT_EQ(Convert::ToDouble("1e40"), 1e40);
}

TEST(Convert, FormatsTheShortestRoundTripText) {
    // A single must be formatted as a single: widened to double first, 0.1f would print as
    // 0.10000000149011612.
    EXPECT_EQ(Convert::ToString(0.1f), "0.1");
    EXPECT_EQ(Convert::ToString(0.1), "0.1");
    EXPECT_EQ(Convert::ToString(-42), "-42");
    // One third has no exact decimal form, so the text needs enough digits to give back the very
    // same single.
    EXPECT_EQ(Convert::ToSingle(Convert::ToString(1.0f / 3.0f)), 1.0f / 3.0f);
}

}  // namespace
