#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/data/enum_names.h"

namespace game::model {

// The class of a character. Kept with the shared types because both the battle's unit
// definitions and the character window's class icons name it.
enum class ClassType : std::int32_t {
    None = 0,
    Archer = 10,
    Assassin = 20,
    Magician = 30,
    Paladin = 40,
    Priest = 50,
    Warlock = 60,
    Warrior = 70,
};

inline constexpr std::array<engine::data::EnumEntry<ClassType>, 8> kClassTypeNames{{
    {ClassType::None, "None"},
    {ClassType::Archer, "Archer"},
    {ClassType::Assassin, "Assassin"},
    {ClassType::Magician, "Magician"},
    {ClassType::Paladin, "Paladin"},
    {ClassType::Priest, "Priest"},
    {ClassType::Warlock, "Warlock"},
    {ClassType::Warrior, "Warrior"},
}};

}  // namespace game::model

namespace engine::data {

template <>
struct EnumTable<game::model::ClassType> {
    static constexpr std::string_view kTypeName = "ClassType";
    static std::span<const EnumEntry<game::model::ClassType>> Entries() { return game::model::kClassTypeNames; }
};

}  // namespace engine::data
