#pragma once
#include <span>
#include <string_view>

#include "engine/data/enum_names.h"

namespace game::ui {

// What a switch on the settings screen turns: the music, the vibration, the sound effects.
enum class SettingsType { Audio = 0, Vibration = 1, Sfx = 2 };

}  // namespace game::ui

namespace engine::data {

template <>
struct EnumTable<game::ui::SettingsType> {
    using E = game::ui::SettingsType;
    static constexpr std::string_view kTypeName = "SettingsType";
    static constexpr EnumEntry<E> kEntries[] = {{E::Audio, "Audio"}, {E::Vibration, "Vibration"}, {E::Sfx, "Sfx"}};
    static std::span<const EnumEntry<E>> Entries() { return kEntries; }
};

}  // namespace engine::data
