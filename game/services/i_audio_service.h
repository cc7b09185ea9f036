#pragma once

namespace game::services {

class IAudioService {
public:
    virtual ~IAudioService() = default;
    // Set with a 0-1 level; read back as the mixer holds it, in dB (-80 silent, 0 full).
    virtual void SetMusicLevel(float level) = 0;
    virtual void SetSFXLevel(float level) = 0;
    virtual float GetMusicLevel() const = 0;
    virtual float GetSfxLevel() const = 0;
};

}  // namespace game::services
