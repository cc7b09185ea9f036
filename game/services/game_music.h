#pragma once
#include "engine/di/inject.h"
#include "engine/di/lifecycle.h"
#include "game/services/i_audio_service.h"

namespace game::services {

// The music loop, on the music group from the moment the game starts to the end of the run; the
// music switch turns the group's volume, never the loop itself.
class GameMusic final : public engine::di::IInitializable, public engine::di::IDisposable {
public:
    using Inject = engine::di::Inject<IAudioService&>;
    explicit GameMusic(IAudioService& audio) : _audio(audio) {}
    ~GameMusic() override { Dispose(); }
    GameMusic(const GameMusic&) = delete;
    GameMusic& operator=(const GameMusic&) = delete;

    void Initialize() override;
    void Dispose() override;
    bool IsPlaying() const;

private:
    IAudioService& _audio;
    engine::audio::AudioSource* _music = nullptr;
};

}  // namespace game::services
