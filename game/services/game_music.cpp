/*
 * Holds one music source from Initialize to Dispose; a null _music means none is held, which makes
 * repeated calls harmless.
 */
#include "game/services/game_music.h"

#include "engine/audio/audio_source.h"

namespace game::services {

void GameMusic::Initialize() {
    if (_music) return;
    _music = _audio.GetSource(AudioSourceType::Music);
    if (_music) _music->Play();
}

void GameMusic::Dispose() {
    if (!_music) return;
    _audio.ReleaseSource(_music);
    _music = nullptr;
}

bool GameMusic::IsPlaying() const { return _music && _music->IsPlaying(); }

}  // namespace game::services
