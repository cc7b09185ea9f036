#include "engine/random/mersenne_twister_64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

using engine::random::MersenneTwister64;

TEST(MersenneTwister64, ProducesTheSequenceOfTheStandardGenerator) {
    // The standard's own check: the 10000th draw of a default-seeded mt19937_64.
    MersenneTwister64 standardSeed;
    std::uint64_t draw = 0;
    for (int i = 0; i < 10000; ++i) draw = standardSeed();
    EXPECT_EQ(draw, 9981545732273789042ULL);

    // Word for word with the library's, across many twists and after reseeding.
    for (std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{20240611}, ~std::uint64_t{0}}) {
        MersenneTwister64 ours(seed);
        std::mt19937_64 theirs(seed);
        for (int i = 0; i < 5000; ++i) ASSERT_EQ(ours(), theirs()) << "seed " << seed << ", draw " << i;
        ours.Seed(seed + 1);
        theirs.seed(seed + 1);
        for (int i = 0; i < 700; ++i) ASSERT_EQ(ours(), theirs()) << "reseeded " << seed + 1 << ", draw " << i;
    }
}

}  // namespace
