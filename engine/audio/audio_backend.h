#pragma once
#include <filesystem>

#include "engine/data/enum_names.h"

namespace engine::audio {

enum class AudioGroup { Music, Sfx };

using ClipId = int;   // -1: none
using VoiceId = int;  // -1: none

// The thin sound back end: clips loaded once, voices playing them in a group. The SDL_mixer
// back end plays them; the null back end keeps every call working without a sound device.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual bool HasDevice() const = 0;
    // The same file twice gives the same clip; -1 when it cannot be read. A relative path is
    // looked up under the clip folder the back end was made with (the game's data folder).
    virtual ClipId LoadClip(const std::filesystem::path& file) = 0;
    // volume 0..1 on top of the group's gain; loop repeats until stopped.
    virtual VoiceId Play(ClipId clip, AudioGroup group, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Applies at once to what is playing in the group too.
    virtual void SetGroupGain(AudioGroup group, float gain) = 0;
    virtual float GroupGain(AudioGroup group) const = 0;
    virtual void StopAll() = 0;
};

}  // namespace engine::audio

// The names templates write.
namespace engine::data {

template <>
struct EnumTable<audio::AudioGroup> {
    static constexpr std::string_view kTypeName = "AudioGroup";
    static constexpr EnumEntry<audio::AudioGroup> kEntries[] = {
        {audio::AudioGroup::Music, "Music"},
        {audio::AudioGroup::Sfx, "Sfx"},
    };
    static std::span<const EnumEntry<audio::AudioGroup>> Entries() { return kEntries; }
};

}  // namespace engine::data
