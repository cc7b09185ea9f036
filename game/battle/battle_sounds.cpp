/*
 * Turns battle events into one-shot sounds. Initialize takes one source per sound type from the
 * audio service and subscribes to the signal bus, both teams and, if there is one, the slot
 * machine. Every handler ends in Play, which counts the request and then sounds the source if it
 * has one. Dispose undoes Initialize, and the destructor runs it too.
 */
#include "game/battle/battle_sounds.h"

#include "engine/audio/audio_source.h"
#include "game/battle/team/enemy_team_entry.h"
#include "game/battle/team/player_team_entry.h"
#include "game/economy/economy_signals.h"
#include "game/slot_machine/slot_machine_service.h"
#include "game/slot_machine/slot_machine_signals.h"

namespace game::battle {

using services::AudioSourceType;

BattleSounds::BattleSounds(services::IAudioService& audio, engine::signals::SignalBus& signalBus,
                           PlayerTeamEntry& playerTeam, EnemyTeamEntry& enemyTeam,
                           slot_machine::SlotMachineService* slotMachine)
    : _audio(audio), _signalBus(signalBus), _playerTeam(playerTeam), _enemyTeam(enemyTeam), _slotMachine(slotMachine) {}

BattleSounds::~BattleSounds() { Dispose(); }

void BattleSounds::Initialize() {
    // A second call while connected does nothing, so no event is played twice; after Dispose the
    // list is empty and Initialize can run again.
    if (!_connections.empty()) return;
    for (auto type : {AudioSourceType::ReelSpin, AudioSourceType::ReelStop, AudioSourceType::Hit,
                      AudioSourceType::Victory}) {
        // A type without a source gets no entry, so Play stays silent for it and Dispose has
        // nothing to release.
        if (auto* source = _audio.GetSource(type)) _sources[type] = source;
    }
    // A spin that really turns the reels: the analytic record without a flag (auto-spin switches
    // and refusals for lack of energy set one).
    _connections.push_back(_signalBus.Connect<signals::SpinAnalyticSignal>([this](const signals::SpinAnalyticSignal& s) {
        if (!s.autoSpinEnabled && !s.autoSpinDisabled && !s.noEnergy) Play(AudioSourceType::ReelSpin);
    }));
    _connections.push_back(
        _signalBus.Connect<Signals::BossDefeatedSignal>([this](const Signals::BossDefeatedSignal&) { Play(AudioSourceType::Victory); }));
    auto hit = [this](UnitView&) { Play(AudioSourceType::Hit); };
    _connections.push_back(_playerTeam.OnUnitHit.Connect(hit));
    _connections.push_back(_enemyTeam.OnUnitHit.Connect(hit));
    if (_slotMachine) _connections.push_back(_slotMachine->OnReelsStopped.Connect([this] { Play(AudioSourceType::ReelStop); }));
}

void BattleSounds::Dispose() {
    // Connections go before the sources, so no event reaches Play with a source already given
    // back.
    _connections.clear();
    for (auto& [type, source] : _sources) _audio.ReleaseSource(source);
    _sources.clear();
}

int BattleSounds::Played(AudioSourceType type) const {
    auto it = _played.find(type);
    return it == _played.end() ? 0 : it->second;
}

void BattleSounds::Play(AudioSourceType type) {
    // Counted before the lookup: three hits with no Hit source still make Played(Hit) 3.
    ++_played[type];
    auto it = _sources.find(type);
    if (it != _sources.end()) it->second->PlayOneShot(it->second->clip);
}

}  // namespace game::battle
