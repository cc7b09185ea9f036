/*
 * Pins down how the slot machine's random helpers turn draws into picks, and the order in which
 * sequences are permuted. The random tests queue exact results in a SequenceRandom, call the
 * helper, then compare the pick. The recorded ranges and Done show which draws were asked for and
 * that none is left over, so a change in the number or order of draws fails here even if the pick
 * is right.
 */
#include "game/slot_machine/base_utils.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/slot_machine/permute_utils.h"
#include "game/slot_machine/slot_machine_utils.h"
#include "slot_machine_fixture.h"

namespace {

using namespace game::slot_machine;
using test_slot::SequenceRandom;

struct IndexCase {
    const char* name;
    std::vector<float> weights;
    // The value handed out as the draw, on the scale of the summed weights and not from 0 to 1.
    float draw;
    int expected;
};

class RandomIndex : public ::testing::TestWithParam<IndexCase> {};

// The walk goes down from the total. With weights 60, 28 and 12 the total is 100: index 0 takes
// draws from 40 up, index 1 from 12 up to 40, and index 2 the rest below 12. So 45 gives 0, 20
// gives 1 and 11.9 gives 2. A draw exactly on a border belongs to the earlier index, as 1.0 does
// with weights 1 and 1.
TEST_P(RandomIndex, TheFirstWeightCoversTheTopOfTheRange) {
    const auto& c = GetParam();
    SequenceRandom random;
    random.Float(c.draw);
    EXPECT_EQ(BaseUtils::GetRandomIndexByChanges(c.weights, random), c.expected);
    // Exactly one draw is made; the assert also guards the read of element 0 below.
    ASSERT_EQ(random.floatRanges.size(), 1u);
    float total = 0;
    for (float w : c.weights) total += w;
    EXPECT_EQ(random.floatRanges[0], std::make_pair(0.0f, total));
}

INSTANTIATE_TEST_SUITE_P(
    Walk, RandomIndex,
    ::testing::Values(IndexCase{"TopEnd", {1, 1}, 2.0f, 0}, IndexCase{"ExactlyOneIsTheFirst", {1, 1}, 1.0f, 0},
                      IndexCase{"JustBelowOneIsTheSecond", {1, 1}, 0.999f, 1}, IndexCase{"Zero", {1, 1}, 0.0f, 1},
                      IndexCase{"Three", {60, 28, 12}, 45.0f, 0}, IndexCase{"ThreeMiddle", {60, 28, 12}, 20.0f, 1},
                      IndexCase{"ThreeLow", {60, 28, 12}, 11.9f, 2},
                      // A draw below 0 never comes from the generator: the walk has no hit and
                      // the last index is the answer.
                      IndexCase{"NoHitIsTheLast", {1, 1, 1}, -1.0f, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RandomIndex, AnEmptyListIsMinusOneWithoutADraw) {
    SequenceRandom random;
    EXPECT_EQ(BaseUtils::GetRandomIndexByChanges({}, random), -1);
    EXPECT_TRUE(random.floatRanges.empty());
}

TEST(RandomItem, RedrawsWhileThePickIsIgnored) {
    const std::vector<int> elements{10, 20, 30};
    const std::vector<int> ignore{10, 30};
    SequenceRandom random;
    // Index 0 is 10 and index 2 is 30, both ignored, so only the third draw, index 1, is accepted
    // and gives 20.
    random.Int(0).Int(2).Int(1);
    EXPECT_EQ(BaseUtils::GetRandomItem<int>(elements, &ignore, random), 20);
    EXPECT_TRUE(random.Done());
    // The upper bound passed is the element count, 3, not the last index.
    EXPECT_EQ(random.intRanges.front(), std::make_pair(0, 3));
}

TEST(RandomItem, EveryElementIgnoredOrNoneAtAllThrowsInsteadOfLoopingForever) {
    const std::vector<int> elements{1, 2};
    // Holds the same values in another order, so being ignored goes by value and not by position.
    // No draw is queued, as the error is expected without one.
    const std::vector<int> ignore{2, 1};
    SequenceRandom random;
    EXPECT_THROW(BaseUtils::GetRandomItem<int>(elements, &ignore, random), SlotMachineError);
    EXPECT_THROW(BaseUtils::GetRandomItem<int>(std::span<const int>(), nullptr, random), SlotMachineError);
}

TEST(RandomItem, ByWeightWalksWithTwoOrMoreWeightsAndPicksUniformlyOtherwise) {
    const std::vector<char> elements{'a', 'b', 'c'};
    SequenceRandom random;
    // Of a total of 3, the last element takes the draws below 1, so 0.5 gives 'c'.
    random.Float(0.5f);
    const std::vector<float> weights{1, 1, 1};
    EXPECT_EQ(BaseUtils::GetRandomItem<char>(elements, weights, random), 'c');
    // One weight: no walk, one uniform integer draw.
    random.Int(1);
    const std::vector<float> one{5};
    EXPECT_EQ(BaseUtils::GetRandomItem<char>(elements, one, random), 'b');
    // A walk without a hit (a draw below 0) falls back to a uniform pick.
    random.Float(-1.0f).Int(0);
    // Differs from GetRandomIndexByChanges, which answers a missed walk with the last index: here
    // that would be 'c', but the extra integer draw of 0 gives 'a'.
    EXPECT_EQ(BaseUtils::GetRandomItem<char>(elements, weights, random), 'a');
    EXPECT_TRUE(random.Done());
}

TEST(Shuffle, OrdersByDrawnKeysAndKeepsEqualKeysInTheirOrder) {
    const std::vector<char> elements{'a', 'b', 'c', 'd'};
    SequenceRandom random;
    // The keys are a 0.5, b 0.1, c 0.5 and d 0.0. Ascending order gives d, b, then a before c,
    // because the sort must be stable for equal keys.
    random.Float(0.5f).Float(0.1f).Float(0.5f).Float(0.0f);
    EXPECT_EQ(BaseUtils::Shuffle<char>(elements, random), (std::vector<char>{'d', 'b', 'a', 'c'}));
    EXPECT_EQ(random.floatRanges, (std::vector<std::pair<float, float>>(4, {0.0f, 1.0f})));
}

TEST(RandomCombo, DrawsAnEntryByItsChance) {
    const std::vector<ComboChance> chances{{ComboType::Combo1, 60}, {ComboType::Combo2, 28}, {ComboType::Combo3, 12}};
    SequenceRandom random;
    // Combo1 takes draws from 40 to 100 and Combo2 from 12 up to 40, so 30 falls to Combo2.
    random.Float(30.0f);
    EXPECT_EQ(SlotMachineUtils::GetRandomCombo(chances, random).type, ComboType::Combo2);
    EXPECT_THROW(SlotMachineUtils::GetRandomCombo({}, random), SlotMachineError);
}

TEST(ActivityCombo, TheGradeOfTheFirstMatchOrCombo1) {
    test_slot::Symbols s;
    const ActivityList list{s.coin, s.bolt, s.chest};
    EXPECT_EQ(SlotMachineUtils::GetActivityCombo(list, [&](SMActivity a) { return a == s.chest; }), ComboType::Combo3);
    EXPECT_EQ(SlotMachineUtils::GetActivityCombo(list, [&](SMActivity a) { return a->IsCurrency(); }), ComboType::Combo1);
    // Fire is not in the list, so this is the fallback and not a found grade.
    EXPECT_EQ(SlotMachineUtils::GetActivityCombo(list, [&](SMActivity a) { return a == s.fire; }), ComboType::Combo1);
}

// Copies each sequence into a vector of its own, so that a whole result can be compared at once.
std::vector<std::vector<int>> All(std::span<const int> list, std::size_t count) {
    std::vector<std::vector<int>> out;
    for (const auto& seq : PermuteUtils::Permute(list, count)) out.push_back(seq);
    return out;
}

TEST(Permute, PositionsComeInLexicographicOrder) {
    const std::vector<int> three{0, 1, 2};
    EXPECT_EQ(All(three, 3), (std::vector<std::vector<int>>{{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}));
    EXPECT_EQ(All(three, 2), (std::vector<std::vector<int>>{{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}}));
    // Equal elements at different positions repeat a sequence.
    const std::vector<int> pair{7, 7};
    EXPECT_EQ(All(pair, 2), (std::vector<std::vector<int>>{{7, 7}, {7, 7}}));
    // Choosing nothing yields one empty sequence, while asking for more elements than there are
    // yields no sequence at all.
    EXPECT_EQ(All(three, 0), (std::vector<std::vector<int>>{{}}));
    EXPECT_TRUE(All(three, 4).empty());
    EXPECT_EQ(PermuteUtils::AllExcept<int>(three, 1), (std::vector<int>{0, 2}));
    EXPECT_EQ(PermuteUtils::Concat<int>(three, pair), (std::vector<int>{0, 1, 2, 7, 7}));
}

}  // namespace
