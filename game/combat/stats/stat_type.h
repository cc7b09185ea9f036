/*
 * Defines the kinds of stat, their printable names and the test for whether a number is a real
 * kind. The name table ties these together: the assigned check searches it, and the EnumTable
 * specialisation hands it to the engine's enum support. The numeric values matter too, because
 * stat slots are indexed by them below kStatTypeLimit.
 */
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "engine/data/enum_names.h"

namespace game::combat {

// Kinds of stat, grouped by tens: general from 0, healing from 20, resistances from 40, damage
// from 60. A damage kind and its element's resistance differ by exactly 20.
enum class StatType : std::int32_t {
    GlobalDamage = 0,
    GlobalResistance = 1,
    Health = 2,
    Mana = 3,
    Armor = 4,
    Evasion = 5,
    CriticalChance = 6,
    CriticalDamage = 7,

    HealValue = 20,
    HealReceive = 21,

    PhysicalResistance = 40,
    AcidResistance = 41,
    DarknessResistance = 42,
    EarthResistance = 43,
    FireResistance = 44,
    WaterResistance = 45,
    WindResistance = 46,
    LightningResistance = 47,

    PhysicalDamage = 60,
    AcidDamage = 61,
    DarknessDamage = 62,
    EarthDamage = 63,
    FireDamage = 64,
    WaterDamage = 65,
    WindDamage = 66,
    LightningDamage = 67,
};

// One past the largest assigned value: stat slots can be indexed densely below it.
inline constexpr std::int32_t kStatTypeLimit = 68;

// A new kind needs a row here as well as an enumerator, with the array size raised to match;
// without a row it counts as unassigned. If its value is 68 or more, kStatTypeLimit has to grow as
// well.
inline constexpr std::array<engine::data::EnumEntry<StatType>, 26> kStatTypeNames{{
    {StatType::GlobalDamage, "GlobalDamage"},
    {StatType::GlobalResistance, "GlobalResistance"},
    {StatType::Health, "Health"},
    {StatType::Mana, "Mana"},
    {StatType::Armor, "Armor"},
    {StatType::Evasion, "Evasion"},
    {StatType::CriticalChance, "CriticalChance"},
    {StatType::CriticalDamage, "CriticalDamage"},
    {StatType::HealValue, "HealValue"},
    {StatType::HealReceive, "HealReceive"},
    {StatType::PhysicalResistance, "PhysicalResistance"},
    {StatType::AcidResistance, "AcidResistance"},
    {StatType::DarknessResistance, "DarknessResistance"},
    {StatType::EarthResistance, "EarthResistance"},
    {StatType::FireResistance, "FireResistance"},
    {StatType::WaterResistance, "WaterResistance"},
    {StatType::WindResistance, "WindResistance"},
    {StatType::LightningResistance, "LightningResistance"},
    {StatType::PhysicalDamage, "PhysicalDamage"},
    {StatType::AcidDamage, "AcidDamage"},
    {StatType::DarknessDamage, "DarknessDamage"},
    {StatType::EarthDamage, "EarthDamage"},
    {StatType::FireDamage, "FireDamage"},
    {StatType::WaterDamage, "WaterDamage"},
    {StatType::WindDamage, "WindDamage"},
    {StatType::LightningDamage, "LightningDamage"},
}};

// False for the unassigned values (8-19, 22-39, 48-59, and anything outside 0-67).
constexpr bool IsAssignedStatType(StatType type) {
    // A linear search by value, so gaps in the numbering need no special handling: 7 matches
    // CriticalDamage, while 8 has no row and falls through to false.
    for (const auto& e : kStatTypeNames)
        if (e.value == type) return true;
    return false;
}

}  // namespace game::combat

namespace engine::data {

// Placed in the engine's namespace because a template can only be specialised in a namespace that
// encloses it. The returned span views a constexpr array with static storage, so it stays valid
// for the whole run.
template <>
struct EnumTable<game::combat::StatType> {
    static constexpr std::string_view kTypeName = "StatType";
    static std::span<const EnumEntry<game::combat::StatType>> Entries() {
        return game::combat::kStatTypeNames;
    }
};

}  // namespace engine::data
