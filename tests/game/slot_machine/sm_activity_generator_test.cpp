#include "game/slot_machine/sm_activity_generator.h"

#include <gtest/gtest.h>

#include "slot_machine_fixture.h"

namespace {

using namespace test_slot;

class Generator : public ::testing::Test {
protected:
    Symbols s;
    SlotMachineConfig config = MakeConfig(s);
    SequenceRandom random;
    SMActivityGenerator generator{config, random};

    // The draw pool of joint rows for a team of fire and water: its symbols three times.
    ActivityList JointFireWater() const {
        ActivityList one{s.fire, s.water, s.coin, s.chest};
        ActivityList all;
        for (int i = 0; i < 3; ++i) all.insert(all.end(), one.begin(), one.end());
        return all;
    }
};

TEST_F(Generator, AnAbilityCombinationOfThreeFillsEveryRowWithOneSymbol) {
    random.Float(5).Int(1);  // Combo3; the second of fire and water
    EXPECT_EQ(generator.GenerateActivities(JointFireWater()), (ActivityList{s.water, s.water, s.water}));
    EXPECT_TRUE(random.Done());
    // Each element counts 3 in joint rows, so all three ability combination sizes take part.
    EXPECT_EQ(random.floatRanges.front(), std::make_pair(0.0f, 100.0f));
    EXPECT_EQ(random.intRanges.front(), std::make_pair(0, 2));
}

TEST_F(Generator, AnAbilityPairThenOneFillerThatIsNotTheSymbol) {
    random.Float(30).Int(0).Int(0).Int(2);  // Combo2; fire; a filler drawn as fire again, then coin
    EXPECT_EQ(generator.GenerateActivities(JointFireWater()), (ActivityList{s.fire, s.fire, s.coin}));
    EXPECT_TRUE(random.Done());
}

TEST_F(Generator, NoAbilityCombinationThenAnySymbolAndDistinctFillers) {
    // Combo1 twice; the coin of [fire, water, coin, chest]; fillers: coin again (redrawn), fire,
    // then chest.
    random.Float(90).Float(90).Int(2).Int(2).Int(0).Int(3);
    EXPECT_EQ(generator.GenerateActivities(JointFireWater()), (ActivityList{s.coin, s.fire, s.chest}));
    EXPECT_TRUE(random.Done());
    EXPECT_EQ(random.floatRanges[1], std::make_pair(0.0f, 100.0f));
}

TEST_F(Generator, ACurrencyCombinationPicksItsSymbolByTheCurrencyWeights) {
    // Combo1 of abilities, Combo2 of currency, the coin by weight (3 of 4), then water as filler.
    random.Float(90).Float(20).Float(3.5f).Int(1);
    EXPECT_EQ(generator.GenerateActivities(JointFireWater()), (ActivityList{s.coin, s.coin, s.water}));
    EXPECT_TRUE(random.Done());
    EXPECT_EQ(random.floatRanges[2], std::make_pair(0.0f, 4.0f));
}

TEST_F(Generator, ElementsSeenOnceOfferOnlyTheFirstCombinationSize) {
    // Separated rows where no two abilities share an element: every element counts 1.
    const ActivityList all{s.fire, s.coin, s.chest, s.water, s.coin, s.chest, s.earth, s.coin, s.chest};
    random.Float(59).Float(90).Int(0).Int(1).Int(2);
    EXPECT_EQ(generator.GenerateActivities(all), (ActivityList{s.fire, s.coin, s.chest}));
    EXPECT_EQ(random.floatRanges.front(), std::make_pair(0.0f, 60.0f));
}

TEST_F(Generator, AnElementCountAboveTheTableUsesTheWholeTable) {
    config.abilitiesComboChances.resize(2);  // Combo1 and Combo2, for elements that count 3
    random.Float(10).Int(1).Int(0);
    EXPECT_EQ(generator.GenerateActivities(JointFireWater()), (ActivityList{s.water, s.water, s.fire}));
    EXPECT_EQ(random.floatRanges.front(), std::make_pair(0.0f, 88.0f));
}

TEST_F(Generator, EqualCountsKeepTheOrderOfFirstAppearance) {
    const ActivityList all{s.water, s.fire, s.water, s.fire, s.coin};
    random.Float(10).Int(0).Int(2);  // Combo2 among water and fire (each counts 2): water
    EXPECT_EQ(generator.GenerateActivities(all), (ActivityList{s.water, s.water, s.coin}));
}

TEST_F(Generator, WithoutAbilitySymbolsOrEnoughFillersTheDrawFails) {
    EXPECT_THROW(generator.GenerateActivities(ActivityList{s.coin, s.chest, s.coin}), SlotMachineError);
    EXPECT_TRUE(random.floatRanges.empty());
    // One symbol for three rows: the second filler has nothing left to pick.
    random.Float(90).Float(90).Int(0);
    EXPECT_THROW(generator.GenerateActivities(ActivityList{s.fire, s.fire, s.fire}), SlotMachineError);
}

}  // namespace
