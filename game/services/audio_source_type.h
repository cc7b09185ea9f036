#pragma once
#include <span>
#include <string_view>

#include "engine/data/enum_names.h"

namespace game::services {

// What a sound is for; the game asks for sources by these.
enum class AudioSourceType { Example = 0, Music, Click, ReelSpin, ReelStop, Hit, Victory };

}  // namespace game::services

namespace engine::data {

template <>
struct EnumTable<game::services::AudioSourceType> {
    using E = game::services::AudioSourceType;
    static constexpr std::string_view kTypeName = "AudioSourceType";
    static constexpr EnumEntry<E> kEntries[] = {
        {E::Example, "Example"},   {E::Music, "Music"}, {E::Click, "Click"},     {E::ReelSpin, "ReelSpin"},
        {E::ReelStop, "ReelStop"}, {E::Hit, "Hit"},     {E::Victory, "Victory"},
    };
    static std::span<const EnumEntry<E>> Entries() { return kEntries; }
};

}  // namespace engine::data
