#pragma once
#include <filesystem>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"

namespace engine::audio {

// A sound on a scene object: a clip in a group (music or effects), looping or once, and one-shot
// effects on top. Without a back end (not injected) every call is silently nothing.
class AudioSource : public scene::Component {
public:
    using ConstructInject = di::Inject<IAudioBackend*>;
    void Construct(IAudioBackend* backend) { _backend = backend; }

    std::string clip;  // a path under the back end's clip folder, the data folder ("audio/spin.wav")
    AudioGroup group = AudioGroup::Sfx;
    bool loop = false;
    float volume = 1;
    bool playOnAwake = false;

    void Play();
    void Stop();
    bool IsPlaying() const;
    // Another clip once, not stopping what this source plays.
    void PlayOneShot(const std::string& clip, float volumeScale = 1);
    void SetVolume(float v);

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void FromJson(scene::FieldReader& fields) override;

private:
    IAudioBackend* _backend = nullptr;
    VoiceId _voice = -1;
};

}  // namespace engine::audio
