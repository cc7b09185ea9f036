#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/sdl_subsystem.h"

namespace engine::audio {

// SDL_mixer: channel 0 is kept for music, the others play effects. A voice is a channel and
// the play that started on it, so a voice that ended and whose channel was reused reads as over.
class SdlAudioBackend final : public IAudioBackend {
public:
    // Null when there is no sound device (the reason goes to the log).
    static std::unique_ptr<SdlAudioBackend> Open(std::filesystem::path clipRoot = {});
    ~SdlAudioBackend() override;

    bool HasDevice() const override { return true; }
    ClipId LoadClip(const std::filesystem::path& file) override;
    VoiceId Play(ClipId clip, AudioGroup group, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetGroupGain(AudioGroup group, float gain) override;
    float GroupGain(AudioGroup group) const override;
    void StopAll() override;

private:
    SdlAudioBackend() = default;
    struct Channel {
        VoiceId voice = -1;
        AudioGroup group = AudioGroup::Sfx;
        float volume = 1;
    };
    int ChannelOf(VoiceId voice) const;
    void ApplyVolume(int channel);

    std::filesystem::path _root;
    std::unique_ptr<sdl::SdlSubsystem> _audio;
    bool _open = false;
    std::vector<sdl::ChunkHandle> _chunks;
    std::map<std::string, ClipId> _byFile;
    std::vector<Channel> _channels;
    float _gains[2] = {1, 1};
    VoiceId _nextVoice = 0;
};

// SDL_mixer when a device opens, silence otherwise; relative clip paths under clipRoot.
std::unique_ptr<IAudioBackend> OpenAudioBackend(const std::filesystem::path& clipRoot = {});

}  // namespace engine::audio
