/*
 * Defines the enums that ability code shares and ties each to its text names. An enum has a
 * constexpr array of value and name rows, and an EnumTable specialization in engine::data exposes
 * that array to generic lookups such as the one in ParseAbilityEvent. A new enumerator therefore
 * needs its own row and a larger array size, or it has no name.
 */
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/data/enum_names.h"

namespace game::combat {

// Which of a unit's abilities. None is 99, not 6.
enum class AbilityID : std::int32_t {
    BaseAttack = 0,
    ActiveAbility1 = 1,
    ActiveAbility2 = 2,
    ActiveAbility3 = 3,
    PassiveAbility1 = 4,
    PassiveAbility2 = 5,
    // The gap after 5 means None cannot serve as a count or an array bound.
    None = 99,
};

// None is what both a default AbilityEvent and an unrecognised event name carry.
enum class AbilityEventType : std::int32_t { None = 0, Visualize = 1, Affect = 2 };

// On whom a stage's visual effect is shown.
enum class AbilityAffectTargetType : std::int32_t { Caster = 0, Target = 1 };

// Named anchor points on a unit's model.
enum class AbilityAffectPointType : std::int32_t {
    // Being zero, this is also what a value-initialized anchor type holds.
    Default = 0,
    Top = 1,
    Bottom = 2,
    Middle = 3,
    Forward = 4,
    Backward = 5,
    Right = 6,
    Left = 7,
    Ground = 8,
    Weapon = 9,
    Other = 10,
};

// The element of an ability and of an ability symbol on the reels.
enum class ElementType : std::int32_t { Earth = 0, Darkness = 1, Fire = 2, Water = 3, Wind = 4, Lightning = 5 };

// What an animation event asks of the current ability: its type and the stage it refers to.
struct AbilityEvent {
    AbilityEventType Type = AbilityEventType::None;
    // Comes straight from the animation event, so it may be negative or beyond the last stage.
    std::int32_t ImplementationIndex = 0;
    // Compares both fields: Affect at stage 0 differs from Affect at stage 1.
    constexpr bool operator==(const AbilityEvent&) const = default;
};

// An animation event as the model reports it: the string names the event type (exactly,
// case-sensitively; anything else is None), the integer is the stage index.
AbilityEvent ParseAbilityEvent(std::int32_t intValue, std::string_view stringValue);

// Rows are found by value, not position: None sits at position 6 but has the value 99. More rows
// than the stated size fail to compile, while fewer leave a value-initialized row at the end.
inline constexpr std::array<engine::data::EnumEntry<AbilityID>, 7> kAbilityIDNames{{
    {AbilityID::BaseAttack, "BaseAttack"},
    {AbilityID::ActiveAbility1, "ActiveAbility1"},
    {AbilityID::ActiveAbility2, "ActiveAbility2"},
    {AbilityID::ActiveAbility3, "ActiveAbility3"},
    {AbilityID::PassiveAbility1, "PassiveAbility1"},
    {AbilityID::PassiveAbility2, "PassiveAbility2"},
    {AbilityID::None, "None"},
}};
// ParseAbilityEvent matches against these strings, so changing one turns events that still use the
// old text into None. For example, "Affect" with 2 gives {Affect, 2}, but "affect" with 2 gives
// {None, 2}.
inline constexpr std::array<engine::data::EnumEntry<AbilityEventType>, 3> kAbilityEventTypeNames{{
    {AbilityEventType::None, "None"},
    {AbilityEventType::Visualize, "Visualize"},
    {AbilityEventType::Affect, "Affect"},
}};
inline constexpr std::array<engine::data::EnumEntry<AbilityAffectTargetType>, 2> kAbilityAffectTargetTypeNames{{
    {AbilityAffectTargetType::Caster, "Caster"},
    {AbilityAffectTargetType::Target, "Target"},
}};
inline constexpr std::array<engine::data::EnumEntry<AbilityAffectPointType>, 11> kAbilityAffectPointTypeNames{{
    {AbilityAffectPointType::Default, "Default"},
    {AbilityAffectPointType::Top, "Top"},
    {AbilityAffectPointType::Bottom, "Bottom"},
    {AbilityAffectPointType::Middle, "Middle"},
    {AbilityAffectPointType::Forward, "Forward"},
    {AbilityAffectPointType::Backward, "Backward"},
    {AbilityAffectPointType::Right, "Right"},
    {AbilityAffectPointType::Left, "Left"},
    {AbilityAffectPointType::Ground, "Ground"},
    {AbilityAffectPointType::Weapon, "Weapon"},
    {AbilityAffectPointType::Other, "Other"},
}};
inline constexpr std::array<engine::data::EnumEntry<ElementType>, 6> kElementTypeNames{{
    {ElementType::Earth, "Earth"},
    {ElementType::Darkness, "Darkness"},
    {ElementType::Fire, "Fire"},
    {ElementType::Water, "Water"},
    {ElementType::Wind, "Wind"},
    {ElementType::Lightning, "Lightning"},
}};

}  // namespace game::combat

namespace engine::data {

// Kept in the header beside the enum because a specialization must be declared before the first
// use that would instantiate the template.
template <>
struct EnumTable<game::combat::AbilityID> {
    static constexpr std::string_view kTypeName = "AbilityID";
    static std::span<const EnumEntry<game::combat::AbilityID>> Entries() {
        // The span refers to a namespace-scope constant, so it stays valid for the whole program.
        return game::combat::kAbilityIDNames;
    }
};
template <>
struct EnumTable<game::combat::AbilityEventType> {
    static constexpr std::string_view kTypeName = "AbilityEventType";
    static std::span<const EnumEntry<game::combat::AbilityEventType>> Entries() {
        return game::combat::kAbilityEventTypeNames;
    }
};
template <>
struct EnumTable<game::combat::AbilityAffectTargetType> {
    static constexpr std::string_view kTypeName = "AbilityAffectTargetType";
    static std::span<const EnumEntry<game::combat::AbilityAffectTargetType>> Entries() {
        return game::combat::kAbilityAffectTargetTypeNames;
    }
};
template <>
struct EnumTable<game::combat::AbilityAffectPointType> {
    static constexpr std::string_view kTypeName = "AbilityAffectPointType";
    static std::span<const EnumEntry<game::combat::AbilityAffectPointType>> Entries() {
        return game::combat::kAbilityAffectPointTypeNames;
    }
};
// A further enum needs both parts, a name array and a specialization like this one, which is what
// links the two.
template <>
struct EnumTable<game::combat::ElementType> {
    static constexpr std::string_view kTypeName = "ElementType";
    static std::span<const EnumEntry<game::combat::ElementType>> Entries() {
        return game::combat::kElementTypeNames;
    }
};

}  // namespace engine::data
