/*
 * Pins the integers behind the ability enums, so that a reordered or inserted member shows up as a
 * failure. It also checks that turning text into enum values needs the exact name, and that
 * unknown text or an unknown value gives a defined fallback.
 */
#include "game/combat/abilities/ability_types.h"

#include <gtest/gtest.h>

using namespace game::combat;

TEST(AbilityTypes, Values) {
    EXPECT_EQ(static_cast<int>(AbilityID::None), 99);
    EXPECT_EQ(static_cast<int>(AbilityID::PassiveAbility2), 5);
    EXPECT_EQ(static_cast<int>(AbilityEventType::Affect), 2);
    EXPECT_EQ(static_cast<int>(AbilityAffectPointType::Other), 10);
    EXPECT_EQ(static_cast<int>(ElementType::Lightning), 5);
    EXPECT_EQ(static_cast<int>(AbilityAffectTargetType::Target), 1);
}

TEST(AbilityTypes, EventStringsParseByExactName) {
    EXPECT_EQ(ParseAbilityEvent(2, "Visualize"), (AbilityEvent{AbilityEventType::Visualize, 2}));
    EXPECT_EQ(ParseAbilityEvent(0, "Affect"), (AbilityEvent{AbilityEventType::Affect, 0}));
    EXPECT_EQ(ParseAbilityEvent(-1, "None"), (AbilityEvent{AbilityEventType::None, -1}));
    // Wrong case, a trailing newline, a number, empty text and a longer word each give None, so
    // there is no trimming and no prefix match.
    for (const char* s : {"affect", "VISUALIZE", "Affect\n", "1", "", "Affects"})
        EXPECT_EQ(ParseAbilityEvent(4, s).Type, AbilityEventType::None) << s;
}

TEST(AbilityTypes, NamesRoundTrip) {
    EXPECT_EQ(engine::data::EnumFromName<AbilityID>("ActiveAbility3"), AbilityID::ActiveAbility3);
    EXPECT_EQ(engine::data::EnumToName(AbilityID::None), "None");
    EXPECT_EQ(engine::data::EnumFromName<AbilityAffectPointType>("Weapon"), AbilityAffectPointType::Weapon);
    EXPECT_EQ(engine::data::EnumFromName<ElementType>("Water"), ElementType::Water);
    EXPECT_FALSE(engine::data::EnumFromName<ElementType>("Physical"));
    // A value without a name gives an empty string.
    EXPECT_EQ(engine::data::EnumToName(static_cast<ElementType>(17)), "");
}
