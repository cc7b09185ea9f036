#pragma once
#include <string_view>

// Every log text the audio code writes, in one place. Texts with {} take fmt arguments.
namespace engine::audio::log_texts {

inline constexpr std::string_view kNoSuchSoundFile = "Cannot load sound {}: no such file";
inline constexpr std::string_view kNoSoundDevice = "No sound device ({}); the game runs silent";
inline constexpr std::string_view kCannotLoadSound = "Cannot load sound {}: {}";

}  // namespace engine::audio::log_texts
