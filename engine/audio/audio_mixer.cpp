/*
 * Maps named decibel parameters onto the back end's group gains. A name must be exposed before
 * SetFloat accepts it. SetFloat stores the clamped decibels and sends on the converted gain, so
 * after setting -100, GetFloat gives -80.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

float DecibelsToGain(float db) {
    if (std::isnan(db) || db <= kSilentDecibels) return 0;
    // 0 dB gives 1, -20 dB gives 0.1, and 40 dB is capped at 20, giving 10.
    return std::pow(10.0f, std::min(db, kMaxDecibels) / 20.0f);
}

float GainToDecibels(float gain) {
    if (std::isnan(gain) || gain <= 0) return kSilentDecibels;
    return std::clamp(20.0f * std::log10(gain), kSilentDecibels, kMaxDecibels);
}

AudioMixer::AudioMixer(IAudioBackend& backend) : _backend(backend) {}

void AudioMixer::Expose(std::string name, AudioGroup group) {
    _parameters[std::move(name)] = Parameter{group, 0};
    _backend.SetGroupGain(group, 1);
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    auto it = _parameters.find(name);
    if (it == _parameters.end()) return false;
    // Not-a-number needs its own test, as std::clamp would let it through.
    float db = std::isnan(decibels) ? kSilentDecibels : std::clamp(decibels, kSilentDecibels, kMaxDecibels);
    it->second.decibels = db;
    _backend.SetGroupGain(it->second.group, DecibelsToGain(db));
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    auto it = _parameters.find(name);
    if (it == _parameters.end()) return false;
    decibels = it->second.decibels;
    return true;
}

bool AudioMixer::IsExposed(std::string_view name) const { return _parameters.find(name) != _parameters.end(); }

}  // namespace engine::audio
