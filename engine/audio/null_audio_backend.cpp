/*
 * Hands out clip and voice ids without making a sound, so callers can run the same code as with a
 * real device.
 */
#include "engine/audio/null_audio_backend.h"

#include "engine/audio/log_texts.h"
#include "engine/log/log.h"

namespace engine::audio {

ClipId NullAudioBackend::LoadClip(const std::filesystem::path& clip) {
    const std::filesystem::path file = clip.is_relative() && !_root.empty() ? _root / clip : clip;
    auto key = file.string();
    if (auto it = _clips.find(key); it != _clips.end()) return it->second;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        log::Error(log_texts::kNoSuchSoundFile, key);
        return -1;
    }
    // Clips are never removed, so the map's size is the next free id. A missing file is not
    // remembered: the next call looks for it again.
    ClipId id = static_cast<ClipId>(_clips.size());
    _clips.emplace(key, id);
    return id;
}

VoiceId NullAudioBackend::Play(ClipId clip, AudioGroup, float, bool loop) {
    if (clip < 0) return -1;
    ++_plays;
    VoiceId v = _nextVoice++;
    // A one-shot gets a valid id but no entry here, so IsPlaying is false for it at once.
    if (loop) _loops[v] = clip;
    return v;
}

float NullAudioBackend::GroupGain(AudioGroup group) const {
    auto it = _gains.find(group);
    return it == _gains.end() ? 1.0f : it->second;
}

}  // namespace engine::audio
