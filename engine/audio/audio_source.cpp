/*
 * Plays a clip through the back end and keeps the voice's id, so that Stop, SetVolume and
 * IsPlaying can reach it; Play stops the previous voice first.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/scene/field_reader.h"

namespace engine::audio {

void AudioSource::Play() {
    if (!_backend || clip.empty()) return;
    Stop();
    _voice = _backend->Play(_backend->LoadClip(clip), group, volume, loop);
}

void AudioSource::Stop() {
    if (_backend && _voice >= 0) _backend->Stop(_voice);
    _voice = -1;
}

bool AudioSource::IsPlaying() const { return _backend && _voice >= 0 && _backend->IsPlaying(_voice); }

void AudioSource::PlayOneShot(const std::string& other, float volumeScale) {
    if (!_backend || other.empty()) return;
    // The voice id is not kept, so Stop and SetVolume do not reach a one-shot. Volume 0.5 with
    // scale 3 gives 1.5, clamped to 1.
    _backend->Play(_backend->LoadClip(other), group, std::clamp(volume * volumeScale, 0.0f, 1.0f), false);
}

void AudioSource::SetVolume(float v) {
    // Stored even with no voice, for the next Play to use.
    volume = std::clamp(v, 0.0f, 1.0f);
    if (_backend && _voice >= 0) _backend->SetVolume(_voice, volume);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::FromJson(scene::FieldReader& f) {
    f.Read("clip", clip);
    f.Read("group", group);
    f.Read("loop", loop);
    f.Read("volume", volume);
    f.Read("playOnAwake", playOnAwake);
}

}  // namespace engine::audio
