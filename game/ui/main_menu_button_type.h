/*
 * Gives the main menu's buttons their numbers in code and their spellings in data. The EnumTable
 * specialization hands the name table to the enum reading code, which is how a buttonType text
 * becomes a value.
 */
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/data/enum_names.h"

namespace game::ui {

enum class MainMenuButtonType : std::int32_t {
    ShopTab = 0,
    TeamTab = 1,
    BattleTab = 2,
    MetaTab = 3,
    GuildTab = 4,
    SpinButton = 5,
};

// A new enumerator needs its own row and a larger size: a seventh row does not compile in an array
// of 6.
inline constexpr std::array<engine::data::EnumEntry<MainMenuButtonType>, 6> kMainMenuButtonTypeNames{{
    {MainMenuButtonType::ShopTab, "ShopTab"},
    {MainMenuButtonType::TeamTab, "TeamTab"},
    {MainMenuButtonType::BattleTab, "BattleTab"},
    {MainMenuButtonType::MetaTab, "MetaTab"},
    {MainMenuButtonType::GuildTab, "GuildTab"},
    {MainMenuButtonType::SpinButton, "SpinButton"},
}};

}  // namespace game::ui

namespace engine::data {

template <>
struct EnumTable<game::ui::MainMenuButtonType> {
    static constexpr std::string_view kTypeName = "MainMenuButtonType";
    static std::span<const EnumEntry<game::ui::MainMenuButtonType>> Entries() {
        return game::ui::kMainMenuButtonTypeNames;
    }
};

}  // namespace engine::data
