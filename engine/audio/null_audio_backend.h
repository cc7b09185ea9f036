#pragma once
#include <map>
#include <string>

#include "engine/audio/audio_backend.h"

namespace engine::audio {

// Silence that behaves: clips load (when the file is there), loops play until stopped, one-shots
// are over as soon as they start, and gains are kept.
class NullAudioBackend final : public IAudioBackend {
public:
    explicit NullAudioBackend(std::filesystem::path clipRoot = {}) : _root(std::move(clipRoot)) {}

    bool HasDevice() const override { return false; }
    ClipId LoadClip(const std::filesystem::path& file) override;
    VoiceId Play(ClipId clip, AudioGroup group, float volume, bool loop) override;
    void Stop(VoiceId voice) override { _loops.erase(voice); }
    bool IsPlaying(VoiceId voice) const override { return _loops.contains(voice); }
    void SetVolume(VoiceId, float) override {}
    void SetGroupGain(AudioGroup group, float gain) override { _gains[group] = gain; }
    float GroupGain(AudioGroup group) const override;
    void StopAll() override { _loops.clear(); }
    int PlayCount() const { return _plays; }

private:
    std::filesystem::path _root;
    std::map<std::string, ClipId> _clips;
    std::map<VoiceId, ClipId> _loops;
    std::map<AudioGroup, float> _gains;
    VoiceId _nextVoice = 0;
    int _plays = 0;
};

}  // namespace engine::audio
