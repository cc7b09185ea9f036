#include "engine/random/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <limits>
#include <vector>

namespace {

using engine::random::SeededRandom;

struct PinnedRun {
    std::uint64_t seed;
    std::vector<int> ints;      // Range(-1000, 1000000)
    std::vector<float> floats;  // Range(-2.5f, 10.0f), from a fresh generator with the same seed
};

// The same under g++/libstdc++ and clang++: a change here replays every seeded battle differently.
const PinnedRun kRuns[] = {
    {20240611,
     {861524, 850680, 864941, 68628, 626986, 762897, 279244, 313461, 125067, 533049,
      19677, 416500, 762026, 335417, 783772, 824999, 972295, 307419, 345769, 203540},
     {8.27077961f, 8.13537025f, 8.31346035f, -1.63051057f, 5.34199333f, 7.03917789f, 0.999559283f,
      1.42683673f, -0.925734043f, 4.16894388f, -2.24178672f, 2.71354604f, 7.02830076f, 1.70101953f,
      7.29985428f, 7.81468344f, 9.65403938f, 1.35139132f, 1.83028483f, 0.0542020798f}},
    {1,
     {133010, 135543, 450666, 20045, 350249, 911269, 470222, 73499, 569416, 634866,
      88542, 555735, 789441, 220855, 418087, 249027, 291156, 803039, 474068, 269209},
     {-0.826542258f, -0.794912279f, 3.14018631f, -2.23719716f, 1.88622606f, 8.8919754f, 3.38440156f,
      -1.56968701f, 4.62308979f, 5.44039011f, -1.38183546f, 4.45223665f, 7.37064981f, 0.270420909f,
      2.73335648f, 0.622223914f, 1.14830792f, 7.54045439f, 3.43242264f, 0.874243498f}},
};

TEST(SeededRandom, TheFirstTwentyDrawsOfEachKindArePinnedForTwoSeeds) {
    for (const PinnedRun& run : kRuns) {
        SeededRandom ints(run.seed);
        for (std::size_t i = 0; i < run.ints.size(); ++i)
            EXPECT_EQ(ints.Range(-1000, 1000000), run.ints[i]) << "seed " << run.seed << ", int draw " << i;
        SeededRandom floats(run.seed);
        for (std::size_t i = 0; i < run.floats.size(); ++i)
            EXPECT_EQ(floats.Range(-2.5f, 10.0f), run.floats[i]) << "seed " << run.seed << ", float draw " << i;
        // Seeding again starts the same sequence over.
        ints.Seed(run.seed);
        EXPECT_EQ(ints.Range(-1000, 1000000), run.ints[0]);
        EXPECT_EQ(ints.CurrentSeed(), run.seed);
    }
}

// A raw 64-bit source that hands out scripted words, to steer the mapping to its edges.
struct ScriptedWords {
    std::deque<std::uint64_t> words;
    int used = 0;
    std::uint64_t operator()() {
        ++used;
        std::uint64_t w = words.front();
        words.pop_front();
        return w;
    }
};

TEST(SeededRandom, FloatsReachBothEndsAndIntsRejectTheUnevenSlots) {
    constexpr std::uint64_t kTop = std::numeric_limits<std::uint64_t>::max();
    // 1 is the lowest word that is kept for 2^24 + 1 grid points (0 falls in a rejected slot);
    // the highest word is the grid's last point.
    ScriptedWords words{{0, 1, kTop}};
    EXPECT_EQ(engine::random::UniformClosed(words, -3.0f, 7.5f), -3.0f);
    EXPECT_EQ(words.used, 2) << "word 0 is in a slot that would make the first point likelier";
    EXPECT_EQ(engine::random::UniformClosed(words, -3.0f, 7.5f), 7.5f);

    // Bound 3: 2^64 mod 3 = 1, so only the word 0 is thrown away.
    ScriptedWords three{{0, 2, kTop / 3 + 1, kTop}};
    EXPECT_EQ(engine::random::UniformBelow(three, 3), 0u);
    EXPECT_EQ(three.used, 2);
    EXPECT_EQ(engine::random::UniformBelow(three, 3), 1u);
    EXPECT_EQ(engine::random::UniformBelow(three, 3), 2u);
}

TEST(SeededRandom, RangesStayInsideTheirBoundsAndEmptyRangesGiveMin) {
    SeededRandom random(7);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(random.Range(3.0f, 1.0f), 3.0f);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        int v = random.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        sawLow = sawLow || v == -2;
        sawHigh = sawHigh || v == 2;
        int wide = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        ASSERT_LT(wide, std::numeric_limits<int>::max());
        float f = random.Range(-1e30f, 1e30f);
        ASSERT_GE(f, -1e30f);
        ASSERT_LE(f, 1e30f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
}


// The entry roll of experiments: [0, 1) on a grid of 2^24 points, so a share of 100 % always holds.
TEST(SeededRandom, HalfOpenDrawsNeverReachOneAndArePinned) {
    constexpr std::uint64_t kTop = std::numeric_limits<std::uint64_t>::max();
    ScriptedWords words{{0, kTop, std::uint64_t{1} << 63}};
    EXPECT_EQ(engine::random::UniformHalfOpen(words), 0.0f);
    EXPECT_EQ(engine::random::UniformHalfOpen(words), 1.0f - 1.0f / 16777216.0f) << "the last grid point, below 1";
    EXPECT_EQ(engine::random::UniformHalfOpen(words), 0.5f);
    EXPECT_EQ(words.used, 3) << "2^24 divides 2^64: no word is thrown away";

    SeededRandom random(1);
    const float pinned[] = {0.133876622f, 0.136407018f, 0.45121485f, 0.0210242271f, 0.350898087f};
    for (std::size_t i = 0; i < std::size(pinned); ++i) EXPECT_EQ(random.HalfOpenValue(), pinned[i]) << "draw " << i;
    for (int i = 0; i < 5000; ++i) {
        const float v = random.HalfOpenValue();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
}

}  // namespace
