/*
 * Pins down RoundToCurrency, which turns a double into a 32-bit balance: ties go to the even
 * neighbour, results beyond the range stop at its limits and NaN gives 0.
 */
#include "game/economy/currency_rounding.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

namespace {

using game::economy::RoundToCurrency;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(RoundToCurrency, HalvesGoToTheEvenNeighbourAndTheLimitsHold) {
    const std::vector<std::pair<double, std::int32_t>> cases{
        {0.5, 0},         {1.5, 2},           {2.5, 2},          {3.5, 4},          {-0.5, 0},
        {-1.5, -2},       {-2.5, -2},         {2.4999, 2},       {2.5001, 3},       {-2.5001, -3},
        {7.0, 7},         {0.1f * 3, 0},      {2147483646.5, 2147483646},           {2147483647.4, kMax},
        {1e12, kMax},     {-1e12, kMin},      {-2147483648.6, kMin},
        {std::numeric_limits<double>::infinity(), kMax}, {-std::numeric_limits<double>::infinity(), kMin},
        {std::nan(""), 0}};
    for (const auto& [value, expected] : cases) EXPECT_EQ(RoundToCurrency(value), expected) << value;
}

// With FE_UPWARD a rounding that follows the floating-point environment, such as std::nearbyint,
// would give 3 for both 2.5 and 2.2.
TEST(RoundToCurrency, TheRoundingModeOfTheProcessDoesNotMatter) {
    const int old = std::fegetround();
    std::fesetround(FE_UPWARD);
    EXPECT_EQ(RoundToCurrency(2.5), 2);
    EXPECT_EQ(RoundToCurrency(2.2), 2);
    // The mode outlives the test body, so leaving it changed would affect later tests on this
    // thread.
    std::fesetround(old);
}

}  // namespace
