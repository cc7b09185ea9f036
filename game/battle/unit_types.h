/*
 * Names the states, animation types and model anchors of a unit, and gives the engine's enum
 * helpers a table of names for each. The enums come first, then the name arrays, then the
 * EnumTable specialisations that expose those arrays, which is what lets the view turn an anchor
 * type into text for a warning. An enumerator added above must be added to its array too.
 */
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/data/enum_names.h"
#include "game/model/class_type.h"

namespace game::battle {

// The values index the state manager's array of eight handlers, so they must stay unique and
// within 0 to 7.
enum class UnitState : std::int32_t { Idle = 0, Ability = 1, Move = 2, Death = 3, Revive = 4, Dissolve = 5, Victory = 6, None = 7 };

enum class UnitAnimationType : std::int32_t {
    Attack = 0,
    Defence = 1,
    Ability1 = 2,
    Ability2 = 3,
    Ability3 = 4,
    Appear = 5,
    // The finish of this clip takes a unit from Death to Dissolve.
    Die = 6,
    Dissolve = 7,
    Landing = 8,
    Hit = 9,
    Idle = 10,
    Move = 11,
    Victory = 12,
};

enum class UnitModelPointType : std::int32_t { Top = 0, Bottom = 1, Middle = 2 };

using model::ClassType;

// The size is written out: too many entries fail to compile, but too few leave value-initialised
// ones at the end, so change it together with the list.
inline constexpr std::array<engine::data::EnumEntry<UnitAnimationType>, 13> kUnitAnimationTypeNames{{
    {UnitAnimationType::Attack, "Attack"},
    {UnitAnimationType::Defence, "Defence"},
    {UnitAnimationType::Ability1, "Ability1"},
    {UnitAnimationType::Ability2, "Ability2"},
    {UnitAnimationType::Ability3, "Ability3"},
    {UnitAnimationType::Appear, "Appear"},
    {UnitAnimationType::Die, "Die"},
    {UnitAnimationType::Dissolve, "Dissolve"},
    {UnitAnimationType::Landing, "Landing"},
    {UnitAnimationType::Hit, "Hit"},
    {UnitAnimationType::Idle, "Idle"},
    {UnitAnimationType::Move, "Move"},
    {UnitAnimationType::Victory, "Victory"},
}};
inline constexpr std::array<engine::data::EnumEntry<UnitModelPointType>, 3> kUnitModelPointTypeNames{{
    {UnitModelPointType::Top, "Top"},
    {UnitModelPointType::Bottom, "Bottom"},
    {UnitModelPointType::Middle, "Middle"},
}};
using model::kClassTypeNames;
inline constexpr std::array<engine::data::EnumEntry<UnitState>, 8> kUnitStateNames{{
    {UnitState::Idle, "Idle"},
    {UnitState::Ability, "Ability"},
    {UnitState::Move, "Move"},
    {UnitState::Death, "Death"},
    {UnitState::Revive, "Revive"},
    {UnitState::Dissolve, "Dissolve"},
    {UnitState::Victory, "Victory"},
    {UnitState::None, "None"},
}};

}  // namespace game::battle

namespace engine::data {

// A specialisation must be declared before its first use, so code that needs these names has to
// include this header. The span points at an inline constexpr array, which lasts for the whole
// program.
template <>
struct EnumTable<game::battle::UnitAnimationType> {
    static constexpr std::string_view kTypeName = "UnitAnimationType";
    static std::span<const EnumEntry<game::battle::UnitAnimationType>> Entries() {
        return game::battle::kUnitAnimationTypeNames;
    }
};
template <>
struct EnumTable<game::battle::UnitModelPointType> {
    static constexpr std::string_view kTypeName = "UnitModelPointType";
    static std::span<const EnumEntry<game::battle::UnitModelPointType>> Entries() {
        return game::battle::kUnitModelPointTypeNames;
    }
};
template <>
struct EnumTable<game::battle::UnitState> {
    static constexpr std::string_view kTypeName = "UnitState";
    static std::span<const EnumEntry<game::battle::UnitState>> Entries() { return game::battle::kUnitStateNames; }
};

}  // namespace engine::data
