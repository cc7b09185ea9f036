#pragma once
#include <algorithm>

#include "engine/di/inject.h"
#include "engine/scene/scene_object.h"
#include "game/services/i_audio_service.h"

namespace game::services {

// Stand-in until sound is built: keeps the two levels; its sources will live under the
// "AudioSourcesContainer" object it is given.
class AudioServiceStandIn final : public IAudioService {
public:
    using Interfaces = engine::di::Interfaces<IAudioService>;
    using Inject = engine::di::Inject<engine::scene::SceneObject&>;
    explicit AudioServiceStandIn(engine::scene::SceneObject& sourcesContainer) : _sourcesContainer(sourcesContainer) {}

    // A 0-1 level, kept as the mixer would: in dB from -80 (silent) to 0 (full).
    void SetMusicLevel(float level) override { _musicLevel = ToDecibels(level); }
    void SetSFXLevel(float level) override { _sfxLevel = ToDecibels(level); }
    float GetMusicLevel() const override { return _musicLevel; }
    float GetSfxLevel() const override { return _sfxLevel; }
    engine::scene::SceneObject& SourcesContainer() const { return _sourcesContainer; }

private:
    static float ToDecibels(float level) { return -80.0f + 80.0f * std::clamp(level, 0.0f, 1.0f); }

    engine::scene::SceneObject& _sourcesContainer;
    float _musicLevel = 0;
    float _sfxLevel = 0;
};

}  // namespace game::services
