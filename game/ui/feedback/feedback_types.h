/*
 * Defines the enumerations that key the feedback records and ties each to a table of names. The
 * EnumTable specialisations hand those tables to generic code, such as the coverage check in
 * CheckFeedbackContent, which walks the entries and prints kTypeName in its errors. An enumerator
 * and its row must therefore be added together.
 */
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/data/enum_names.h"

namespace game::ui::feedback {

enum class ToastType : std::int32_t { Default = 0, Warning = 1, Danger = 2, Result = 3 };
enum class ProgressBarType : std::int32_t { Default = 0, Enemy = 1, MiniBoss = 2 };
enum class EffectDisplayGroupType : std::int32_t { Enemy = 0, Player = 1 };

// The array size is written by hand: a fifth toast type needs a new row and a size of 5, as too
// many rows do not compile.
inline constexpr std::array<engine::data::EnumEntry<ToastType>, 4> kToastTypeNames{{
    {ToastType::Default, "Default"},
    {ToastType::Warning, "Warning"},
    {ToastType::Danger, "Danger"},
    {ToastType::Result, "Result"},
}};
inline constexpr std::array<engine::data::EnumEntry<ProgressBarType>, 3> kProgressBarTypeNames{{
    {ProgressBarType::Default, "Default"},
    {ProgressBarType::Enemy, "Enemy"},
    {ProgressBarType::MiniBoss, "MiniBoss"},
}};
inline constexpr std::array<engine::data::EnumEntry<EffectDisplayGroupType>, 2> kEffectDisplayGroupTypeNames{{
    {EffectDisplayGroupType::Enemy, "Enemy"},
    {EffectDisplayGroupType::Player, "Player"},
}};

}  // namespace game::ui::feedback

namespace engine::data {

// Specialisations must stand in the namespace of the primary template, hence the reopened
// engine::data.
template <>
struct EnumTable<game::ui::feedback::ToastType> {
    static constexpr std::string_view kTypeName = "ToastType";
    static std::span<const EnumEntry<game::ui::feedback::ToastType>> Entries() {
        // The span refers to a constexpr array of static lifetime, so callers may keep it.
        return game::ui::feedback::kToastTypeNames;
    }
};
template <>
struct EnumTable<game::ui::feedback::ProgressBarType> {
    static constexpr std::string_view kTypeName = "ProgressBarType";
    static std::span<const EnumEntry<game::ui::feedback::ProgressBarType>> Entries() {
        return game::ui::feedback::kProgressBarTypeNames;
    }
};
template <>
struct EnumTable<game::ui::feedback::EffectDisplayGroupType> {
    static constexpr std::string_view kTypeName = "EffectDisplayGroupType";
    static std::span<const EnumEntry<game::ui::feedback::EffectDisplayGroupType>> Entries() {
        return game::ui::feedback::kEffectDisplayGroupTypeNames;
    }
};

}  // namespace engine::data
