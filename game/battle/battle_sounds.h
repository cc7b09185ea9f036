#pragma once
#include <map>
#include <vector>

#include "engine/di/inject.h"
#include "engine/di/lifecycle.h"
#include "engine/signals/connection.h"
#include "engine/signals/signal_bus.h"
#include "game/services/i_audio_service.h"

namespace game::slot_machine {
class SlotMachineService;
}

namespace game::battle {

class EnemyTeamEntry;
class PlayerTeamEntry;

// The battle's sound effects on the effects group (so the sound switch silences them): a spin
// turning the reels, the reels coming to rest, every hit a unit takes, and the boss beaten as the
// victory screen comes up. Each is a one-shot on its own source, so overlapping hits all sound.
class BattleSounds final : public engine::di::IInitializable, public engine::di::IDisposable {
public:
    using Inject = engine::di::Inject<services::IAudioService&, engine::signals::SignalBus&, PlayerTeamEntry&,
                                      EnemyTeamEntry&, slot_machine::SlotMachineService*>;
    BattleSounds(services::IAudioService& audio, engine::signals::SignalBus& signalBus, PlayerTeamEntry& playerTeam,
                 EnemyTeamEntry& enemyTeam, slot_machine::SlotMachineService* slotMachine);
    ~BattleSounds() override;
    BattleSounds(const BattleSounds&) = delete;
    BattleSounds& operator=(const BattleSounds&) = delete;

    void Initialize() override;
    void Dispose() override;

    // How many times each kind has been played (what tests and the headless runs can see).
    int Played(services::AudioSourceType type) const;

private:
    void Play(services::AudioSourceType type);

    services::IAudioService& _audio;
    engine::signals::SignalBus& _signalBus;
    PlayerTeamEntry& _playerTeam;
    EnemyTeamEntry& _enemyTeam;
    slot_machine::SlotMachineService* _slotMachine;
    std::map<services::AudioSourceType, engine::audio::AudioSource*> _sources;
    std::map<services::AudioSourceType, int> _played;
    std::vector<engine::signals::Connection> _connections;
};

}  // namespace game::battle
