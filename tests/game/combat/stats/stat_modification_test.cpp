/*
 * Checks the value object that describes one change to a stat, the numbering and names of the stat
 * types, and the container that keeps base stats and buffs apart. A modification holds a type and
 * three raw parts, Add, Mpl and Amp, where 0 means no change.
 */
#include "game/combat/stats/stat_modification.h"

#include <gtest/gtest.h>

#include "game/combat/stats/stats_collections.h"

using namespace game::combat;
using DataType = StatModification::DataType;

TEST(StatModification, EmptyIsGlobalDamageWithZeros) {
    const StatModification m;
    EXPECT_EQ(m.Type(), StatType::GlobalDamage);
    EXPECT_EQ(m.Add(), 0.0f);
    EXPECT_EQ(m.Mpl(), 0.0f);
    EXPECT_EQ(m.Amp(), 0.0f);
}

TEST(StatModification, Constructors) {
    const StatModification fromValue(StatType::Health, 40.0f);
    EXPECT_EQ(fromValue.GetData(), StatModification::Data(40, 0, 0));
    const StatModification fromData(StatType::Armor, StatModification::Data(1, 2, 3));
    EXPECT_EQ(fromData.Type(), StatType::Armor);
    EXPECT_EQ(fromData.GetData(), StatModification::Data(1, 2, 3));

    // A bare number goes to the additive part; the tagged form fills the named part and leaves the
    // other two at 0.
    EXPECT_EQ(StatModification::Data(7), StatModification::Data(7, 0, 0));
    EXPECT_EQ(StatModification::Data(DataType::Add, 2), StatModification::Data(2, 0, 0));
    EXPECT_EQ(StatModification::Data(DataType::Mpl, 2), StatModification::Data(0, 2, 0));
    EXPECT_EQ(StatModification::Data(DataType::Apl, 2), StatModification::Data(0, 0, 2));
}

TEST(StatModification, GetValueNamesOnePart) {
    const StatModification m(StatType::Mana, StatModification::Data(1, 2, 3));
    EXPECT_EQ(m.GetValue(DataType::Add), 1.0f);
    EXPECT_EQ(m.GetValue(DataType::Mpl), 2.0f);
    EXPECT_EQ(m.GetValue(DataType::Apl), 3.0f);
    // A value outside the enum falls back to the additive part instead of failing.
    EXPECT_EQ(m.GetValue(static_cast<DataType>(42)), 1.0f);
}

// Multiply scales all three parts alike, 2, 0.5 and 0.25 becoming 4, 1 and 0.5, and leaves the
// source untouched, so a modification held elsewhere keeps its numbers.
TEST(StatModification, MultiplyMakesANewModification) {
    const auto m = MakeStat(StatType::FireDamage, 2, 0.5f, 0.25f);
    const auto doubled = m->Multiply(2);
    EXPECT_NE(doubled.get(), m.get());
    EXPECT_EQ(doubled->Type(), StatType::FireDamage);
    EXPECT_EQ(doubled->GetData(), StatModification::Data(4, 1, 0.5f));
    EXPECT_EQ(m->GetData(), StatModification::Data(2, 0.5f, 0.25f));
    EXPECT_EQ(m->GetData().Multiply(3), StatModification::Data(6, 1.5f, 0.75f));
}

TEST(StatModification, EqualValuesAreStillDifferentModifications) {
    const auto a = MakeStat(StatType::Health, 5);
    const auto b = MakeStat(StatType::Health, 5);
    // Comparing the pointers compares identity, so two modifications with the same numbers can
    // still be told apart in a list.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetData(), b->GetData());
}

TEST(StatType, AssignedValues) {
    EXPECT_TRUE(IsAssignedStatType(StatType::LightningDamage));
    EXPECT_TRUE(IsAssignedStatType(StatType::HealReceive));
    // These numbers belong to no stat type, so an integer cast to StatType has to be checked
    // before it is used.
    EXPECT_FALSE(IsAssignedStatType(static_cast<StatType>(8)));
    EXPECT_FALSE(IsAssignedStatType(static_cast<StatType>(22)));
    EXPECT_FALSE(IsAssignedStatType(static_cast<StatType>(59)));
    EXPECT_FALSE(IsAssignedStatType(static_cast<StatType>(68)));
    // Pins the distance between the two values, so renumbering either one alone fails here.
    EXPECT_EQ(static_cast<int>(StatType::FireDamage) - static_cast<int>(StatType::FireResistance), 20);
    EXPECT_EQ(engine::data::EnumFromName<StatType>("AcidResistance"), StatType::AcidResistance);
    // Name lookup is case-sensitive and gives an empty result for an unknown name.
    EXPECT_FALSE(engine::data::EnumFromName<StatType>("acidresistance"));
    EXPECT_EQ(engine::data::EnumToName(StatType::WindDamage), "WindDamage");
}

TEST(StatsCollections, AllStatsIsBaseThenBuffs) {
    StatsCollections c;
    EXPECT_TRUE(c.AllStats().empty());
    const auto base = MakeStat(StatType::Health, 10);
    const auto buff = MakeStat(StatType::Armor, 1);
    c.Initialize({base});
    // Buffs() hands out the live list, so the added entry shows up in AllStats without a further
    // call.
    c.Buffs().push_back(buff);
    // Compares pointers, so the result must hold the same objects, base stats first.
    EXPECT_EQ(c.AllStats(), (StatModificationList{base, buff}));
    c.Dispose();
    EXPECT_TRUE(c.BaseStats().empty());
    EXPECT_TRUE(c.Buffs().empty());
}
