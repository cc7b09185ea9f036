#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/audio_backend.h"

namespace engine::audio {

inline constexpr float kSilentDecibels = -80;
inline constexpr float kMaxDecibels = 20;

// -80 dB and below is silence; otherwise 10^(dB / 20). Not-a-number is silence.
float DecibelsToGain(float decibels);
// The inverse, with silence at -80 dB.
float GainToDecibels(float gain);

// The audio mixer: named volume parameters in decibels, each exposed on a group of voices
// (the settings write "musicVol" and "sfxVol"). Values are clamped to -80..20 dB.
class AudioMixer {
public:
    explicit AudioMixer(IAudioBackend& backend);

    // Makes a parameter control a group, starting at 0 dB.
    void Expose(std::string name, AudioGroup group);
    // False for a name that is not exposed (nothing changes).
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;
    bool IsExposed(std::string_view name) const;

private:
    struct Parameter {
        AudioGroup group;
        float decibels = 0;
    };
    IAudioBackend& _backend;
    std::map<std::string, Parameter, std::less<>> _parameters;
};

}  // namespace engine::audio
