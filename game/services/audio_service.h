/*
 * Declares the audio service that hands out template-built sound sources and controls two mixer
 * volumes. It owns only its list of sound items; the mixer, scene objects and template reader are
 * references that must outlive it. The levels live in the mixer, so anything else that writes the
 * same parameters changes what the getters return.
 */
#pragma once
#include <string_view>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/di/inject.h"
#include "game/services/audio_config.h"
#include "game/services/i_audio_service.h"

namespace engine::scene {
// Forward declarations are enough, as this header only refers to these types by reference.
class ComponentRegistry;
class SceneObject;
class TemplateReader;
class World;
}  // namespace engine::scene

namespace game::services {

// The two switches as mixer volumes, and sound sources made from the configured templates under
// one object that lives for the whole run.
class AudioService final : public IAudioService {
public:
    // These two names must match the parameters the mixer knows, since setters and getters reach
    // the volumes by name alone.
    static constexpr std::string_view kMusicVolMixerParam = "musicVol";
    static constexpr std::string_view kSFXVolMixerParam = "sfxVol";
    // The ends of the decibel range that ToDecibels maps 0 and 1 to; LOWER_SOUND_LEVEL is also
    // what Read starts from.
    static constexpr float LOWER_SOUND_LEVEL = -80;
    static constexpr float HIGHER_SOUND_LEVEL = 0;

    using Interfaces = engine::di::Interfaces<IAudioService>;
    using Inject = engine::di::Inject<engine::di::Container&, engine::audio::AudioMixer&, const AudioConfig&,
                                      engine::scene::SceneObject&, engine::scene::World&,
                                      engine::scene::ComponentRegistry&, engine::scene::TemplateReader&>;
    AudioService(engine::di::Container& container, engine::audio::AudioMixer& masterMixer, const AudioConfig& config,
                 engine::scene::SceneObject& sourcesContainer, engine::scene::World& world,
                 engine::scene::ComponentRegistry& registry, engine::scene::TemplateReader& templates);

    engine::audio::AudioSource* GetSource(AudioSourceType sourceType) override;
    void ReleaseSource(engine::audio::AudioSource* source) override;
    void SetMusicLevel(float level) override;
    void SetSFXLevel(float level) override;
    float GetMusicLevel() const override;
    float GetSfxLevel() const override;

    engine::scene::SceneObject& SourcesContainer() const { return _sourcesContainer; }

private:
    // Takes any float: values outside 0-1 are clamped and NaN counts as 0.
    static float ToDecibels(float level);
    float Read(std::string_view parameter) const;

    engine::di::Container& _container;
    engine::audio::AudioMixer& _masterMixer;
    // A copy taken at construction, so later changes to the config's list have no effect here.
    std::vector<AudioSourceItem> _audioSources;
    engine::scene::SceneObject& _sourcesContainer;
    engine::scene::World& _world;
    engine::scene::ComponentRegistry& _registry;
    engine::scene::TemplateReader& _templates;
};

}  // namespace game::services
