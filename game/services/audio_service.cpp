/*
 * Creates sound sources from templates on demand and maps 0-1 levels to mixer decibels. GetSource
 * builds a new scene object on each successful call, and ReleaseSource takes it down again, so the
 * two calls must be paired. Volumes are not cached here: setters write to the mixer and getters
 * read it back.
 */
#include "game/services/audio_service.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/log/log.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"
#include "game/services/log_texts.h"

namespace game::services {

AudioService::AudioService(engine::di::Container& container, engine::audio::AudioMixer& masterMixer,
                           const AudioConfig& config, engine::scene::SceneObject& sourcesContainer,
                           engine::scene::World& world, engine::scene::ComponentRegistry& registry,
                           engine::scene::TemplateReader& templates)
    : _container(container),
      _masterMixer(masterMixer),
      _audioSources(config.audioSources),
      _sourcesContainer(sourcesContainer),
      _world(world),
      _registry(registry),
      _templates(templates) {}

engine::audio::AudioSource* AudioService::GetSource(AudioSourceType sourceType) {
    auto item = std::find_if(_audioSources.begin(), _audioSources.end(),
                             [&](const AudioSourceItem& i) { return i.type == sourceType; });
    // Only the first entry of the type counts: if its reference is empty the answer is null, even
    // when a later entry of that type has one.
    if (item == _audioSources.end() || item->audioSource.empty()) return nullptr;
    // The new object hangs under the shared container object, and the DI container is handed along
    // for building its components.
    auto& object = engine::scene::Instantiate(_world, _registry, *_templates.Load(item->audioSource),
                                              &_sourcesContainer.Transform(), &_container);
    auto* source = object.GetComponentInChildren<engine::audio::AudioSource>(true);
    if (!source) {
        // A template without a source is content the check names; here it is only no sound.
        engine::log::Warning(log_texts::kNoAudioSourceInTemplate, item->audioSource);
        // The object has already been made, so it is removed here; the caller gets null and could
        // never release it.
        engine::scene::Destroy(object);
    }
    return source;
}

// Accepts null, so a failed GetSource needs no check by the caller. The pointer must not be used
// afterwards.
void AudioService::ReleaseSource(engine::audio::AudioSource* source) {
    if (!source) return;
    source->Stop();
    engine::scene::Destroy(source->GameObject());
}

float AudioService::ToDecibels(float level) {
    // NaN is caught first because std::clamp would let it through: its comparisons are all false.
    const float clamped = std::isnan(level) ? 0.0f : std::clamp(level, 0.0f, 1.0f);
    // Linear in decibels: 0 gives -80, 0.5 gives -40 and 1 gives 0.
    return LOWER_SOUND_LEVEL + (HIGHER_SOUND_LEVEL - LOWER_SOUND_LEVEL) * clamped;
}

void AudioService::SetMusicLevel(float level) { _masterMixer.SetFloat(kMusicVolMixerParam, ToDecibels(level)); }

void AudioService::SetSFXLevel(float level) { _masterMixer.SetFloat(kSFXVolMixerParam, ToDecibels(level)); }

float AudioService::Read(std::string_view parameter) const {
    // The silent end is the answer if the mixer leaves the value unwritten.
    float decibels = LOWER_SOUND_LEVEL;
    _masterMixer.GetFloat(parameter, decibels);
    return decibels;
}

// Not the inverse of the setter: passing a returned -40 to SetMusicLevel would clamp it to 0 and
// set -80.
float AudioService::GetMusicLevel() const { return Read(kMusicVolMixerParam); }

float AudioService::GetSfxLevel() const { return Read(kSFXVolMixerParam); }

}  // namespace game::services
