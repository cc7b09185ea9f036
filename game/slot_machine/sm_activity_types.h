#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/data/enum_names.h"

namespace game::slot_machine {

// What a symbol stands for: a currency it pays, or an element whose abilities it triggers.
enum class SMActivityType : std::int32_t { Currency = 0, Ability = 1 };

// How many equal symbols form a combination, and a symbol's grade. There is no value 0.
enum class ComboType : std::int32_t { Combo1 = 1, Combo2 = 2, Combo3 = 3 };

inline constexpr int kMaxComboType = 3;

inline constexpr std::array<engine::data::EnumEntry<SMActivityType>, 2> kSMActivityTypeNames{{
    {SMActivityType::Currency, "Currency"},
    {SMActivityType::Ability, "Ability"},
}};
inline constexpr std::array<engine::data::EnumEntry<ComboType>, 3> kComboTypeNames{{
    {ComboType::Combo1, "Combo1"},
    {ComboType::Combo2, "Combo2"},
    {ComboType::Combo3, "Combo3"},
}};

}  // namespace game::slot_machine

namespace engine::data {

template <>
struct EnumTable<game::slot_machine::SMActivityType> {
    static constexpr std::string_view kTypeName = "SMActivityType";
    static std::span<const EnumEntry<game::slot_machine::SMActivityType>> Entries() {
        return game::slot_machine::kSMActivityTypeNames;
    }
};
template <>
struct EnumTable<game::slot_machine::ComboType> {
    static constexpr std::string_view kTypeName = "ComboType";
    static std::span<const EnumEntry<game::slot_machine::ComboType>> Entries() {
        return game::slot_machine::kComboTypeNames;
    }
};

}  // namespace engine::data
