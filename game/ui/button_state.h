#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/data/enum_names.h"

namespace game::ui {

// A button's state. The names are also the animator trigger names of the button's looks.
enum class ButtonState : std::int32_t { Activated = 0, Deactived = 1, Pressed = 2, Selected = 3 };

inline constexpr std::array<engine::data::EnumEntry<ButtonState>, 4> kButtonStateNames{{
    {ButtonState::Activated, "Activated"},
    {ButtonState::Deactived, "Deactived"},
    {ButtonState::Pressed, "Pressed"},
    {ButtonState::Selected, "Selected"},
}};

}  // namespace game::ui

namespace engine::data {

template <>
struct EnumTable<game::ui::ButtonState> {
    static constexpr std::string_view kTypeName = "ButtonState";
    static std::span<const EnumEntry<game::ui::ButtonState>> Entries() { return game::ui::kButtonStateNames; }
};

}  // namespace engine::data
