#pragma once
#include "game/services/audio_source_type.h"

namespace engine::audio {
class AudioSource;
}

namespace game::services {

class IAudioService {
public:
    virtual ~IAudioService() = default;
    // A new source made from the first template of that type, or null when there is none. The
    // caller hands it back to ReleaseSource.
    virtual engine::audio::AudioSource* GetSource(AudioSourceType sourceType) = 0;
    virtual void ReleaseSource(engine::audio::AudioSource* source) = 0;
    // Set with a 0-1 level; read back as the mixer holds it, in dB (-80 silent, 0 full).
    virtual void SetMusicLevel(float level) = 0;
    virtual void SetSFXLevel(float level) = 0;
    virtual float GetMusicLevel() const = 0;
    virtual float GetSfxLevel() const = 0;
};

}  // namespace game::services
