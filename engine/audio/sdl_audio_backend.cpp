/*
 * Loads sounds into SDL_mixer chunks and plays them on a fixed set of channels. A clip id is an
 * index into _chunks; a voice id is written on the channel it starts on, and later calls find that
 * channel through ChannelOf. A voice's volume and its group's gain are stored apart and multiplied
 * only when handed to the mixer. When Open fails, OpenAudioBackend falls back to the silent back
 * end.
 */
#include "engine/audio/sdl_audio_backend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/log_texts.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/log/log.h"

namespace engine::audio {
namespace {
constexpr int kChannels = 16;
constexpr int kMusicChannel = 0;
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::filesystem::path clipRoot) {
    auto b = std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
    b->_root = std::move(clipRoot);
    b->_audio = std::make_unique<sdl::SdlSubsystem>(SDL_INIT_AUDIO);
    if (!b->_audio->Ok()) return nullptr;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        log::Warning(log_texts::kNoSoundDevice, Mix_GetError());
        return nullptr;
    }
    // Set only once the mixer is open, so that an object dropped by an earlier return does not
    // close a mixer it never opened.
    b->_open = true;
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1);  // the music channel is never taken by an effect
    b->_channels.resize(kChannels);
    return b;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!_open) return;
    // Order matters: playback stops before the chunks it reads are freed, and they are freed while
    // the mixer is still open. _audio is a member, so it goes after this body.
    Mix_HaltChannel(-1);
    _chunks.clear();
    Mix_CloseAudio();
}

ClipId SdlAudioBackend::LoadClip(const std::filesystem::path& clip) {
    const std::filesystem::path file = clip.is_relative() && !_root.empty() ? _root / clip : clip;
    auto key = file.string();
    if (auto it = _byFile.find(key); it != _byFile.end()) return it->second;
    sdl::ChunkHandle chunk(Mix_LoadWAV(key.c_str()));
    if (!chunk) {
        log::Error(log_texts::kCannotLoadSound, key, Mix_GetError());
        return -1;
    }
    _chunks.push_back(std::move(chunk));
    ClipId id = static_cast<ClipId>(_chunks.size() - 1);
    _byFile.emplace(key, id);
    return id;
}

VoiceId SdlAudioBackend::Play(ClipId clip, AudioGroup group, float volume, bool loop) {
    if (clip < 0 || clip >= static_cast<ClipId>(_chunks.size())) return -1;
    // -1 lets the mixer pick a free channel outside the reserved one. Music names its channel, so
    // new music replaces the old.
    int channel = group == AudioGroup::Music ? kMusicChannel : -1;
    if (channel == kMusicChannel) Mix_HaltChannel(kMusicChannel);
    channel = Mix_PlayChannel(channel, _chunks[clip].get(), loop ? -1 : 0);
    if (channel < 0) return -1;  // every effect channel busy: this one is dropped
    Channel& c = _channels[channel];
    c.voice = _nextVoice++;
    c.group = group;
    c.volume = std::clamp(volume, 0.0f, 1.0f);
    // The mixer keeps a channel's volume from one play to the next, so without this the sound
    // would inherit the level of the last one there.
    ApplyVolume(channel);
    return c.voice;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    // Channels that have not played yet hold -1, so a failed play's id would otherwise match one
    // of them.
    if (voice < 0) return -1;
    for (int i = 0; i < static_cast<int>(_channels.size()); ++i) {
        if (_channels[i].voice == voice) return i;
    }
    return -1;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    int ch = ChannelOf(voice);
    if (ch >= 0 && Mix_Playing(ch)) Mix_HaltChannel(ch);
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    _channels[ch].volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume(ch);
}

void SdlAudioBackend::ApplyVolume(int channel) {
    const Channel& c = _channels[channel];
    // A gain may be above 1, so the product is clamped again: volume 0.5 with gain 0.5 gives 0.25,
    // or 32 of 128; with gain 3 it gives 1.5, cut to 128.
    float v = c.volume * _gains[c.group == AudioGroup::Music ? 0 : 1];
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlAudioBackend::SetGroupGain(AudioGroup group, float gain) {
    _gains[group == AudioGroup::Music ? 0 : 1] = std::max(0.0f, gain);
    for (int i = 0; i < static_cast<int>(_channels.size()); ++i) {
        if (_channels[i].voice >= 0 && _channels[i].group == group) ApplyVolume(i);
    }
}

float SdlAudioBackend::GroupGain(AudioGroup group) const { return _gains[group == AudioGroup::Music ? 0 : 1]; }

void SdlAudioBackend::StopAll() { Mix_HaltChannel(-1); }

std::unique_ptr<IAudioBackend> OpenAudioBackend(const std::filesystem::path& clipRoot) {
    if (auto sdl = SdlAudioBackend::Open(clipRoot)) return sdl;
    return std::make_unique<NullAudioBackend>(clipRoot);
}

}  // namespace engine::audio
