/*
 * Applies changes to the player's progress and requests a save once a change is made. The methods
 * edit the single GameProgressData held by the service and then call its Save, so getters see the
 * new value at once. Whole-number increases go through Plus, which saturates, while setters store
 * what they are given. The per-unit setters share SetModifier, which edits the chosen list in
 * place.
 */
#include "game/economy/game_progress_service.h"

#include <algorithm>
#include <limits>

#include "engine/log/log.h"
#include "game/economy/log_texts.h"

namespace game::economy {

namespace {

// A stored counter may already sit at the top of its range: it stops there instead of wrapping.
std::int32_t Plus(std::int32_t value, std::int32_t step) {
    // The sum is taken in 64 bits because a 32-bit overflow is undefined: 2147483647 + 1 becomes
    // 2147483648 here and is clamped back to 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(value) + step;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

GameProgressService::GameProgressService(persistence::DataContainersEvent& events) : _gameProgressData(events) {
    _gameProgressData.Initialize();
}

void GameProgressService::SetLevel(std::int32_t value) {
    _gameProgressData.SetLevel(value);
    _gameProgressData.Save();
}

void GameProgressService::IncreaseLevel(std::int32_t value) {
    _gameProgressData.SetLevel(Plus(_gameProgressData.Level(), value));
    // Runs whatever the step is, so even IncreaseLevel(0) restarts the stage count; SetLevel
    // leaves that count alone.
    _gameProgressData.SetCurrentStage(0);
    _gameProgressData.Save();
}

void GameProgressService::SetStage(std::int32_t value) {
    _gameProgressData.SetStage(value);
    _gameProgressData.Save();
}

void GameProgressService::IncreaseStage(std::int32_t value) {
    _gameProgressData.SetStage(Plus(_gameProgressData.Stage(), value));
    // From stage 7 and current stage 2, a step of 1 gives 8 and 3, and GetActualStageByLevel then
    // answers 4. SetStage moves only the first of the two.
    _gameProgressData.SetCurrentStage(Plus(_gameProgressData.CurrentStage(), value));
    _gameProgressData.Save();
}

void GameProgressService::SetRage(float value) {
    _gameProgressData.SetRage(value);
    _gameProgressData.Save();
}

void GameProgressService::IncreaseRage(float value) {
    _gameProgressData.SetRage(_gameProgressData.Rage() + value);
    _gameProgressData.Save();
}

void GameProgressService::SetIsBossStage(bool value) {
    _gameProgressData.SetIsBossStage(value);
    _gameProgressData.Save();
}

void GameProgressService::IncreaseBossCount(std::int32_t value) {
    _gameProgressData.SetIsBossCount(Plus(_gameProgressData.IsBossCount(), value));
    _gameProgressData.Save();
}

void GameProgressService::SetLastEnemyTeamId(const std::string& enemyTeamId) {
    if (enemyTeamId == _gameProgressData.LastEnemyTeamId()) return;
    _gameProgressData.SetLastEnemyTeamId(enemyTeamId);
    _gameProgressData.Save();
}

void GameProgressService::SetModifier(std::vector<float>& list, const char* which, int index, float value) {
    if (index < 0) {
        engine::log::Error(log_texts::kNegativeSlot, which, index);
        return;
    }
    // Converted only after the negative check: -1 as a size_t would be a huge slot and the resize
    // below would try to reach it.
    const auto slot = static_cast<std::size_t>(index);
    if (slot < list.size()) {
        list[slot] = value;
    } else {
        // With 2 slots and index 4, the resize adds slots 2 and 3 at 1 and the push puts the value
        // in slot 4. When the index equals the size, the resize changes nothing.
        list.resize(slot, 1.0f);
        list.push_back(value);
    }
    _gameProgressData.Save();
}

void GameProgressService::SetEnemyUnitHealthPointsModifier(int index, float value) {
    SetModifier(_gameProgressData.EnemyUnitsHealthPointsModifiers(), "enemy", index, value);
}

void GameProgressService::SetPlayerUnitHealthPointsModifier(int index, float value) {
    SetModifier(_gameProgressData.PlayerUnitsHealthPointsModifiers(), "player", index, value);
}

void GameProgressService::SetAllEnemyUnitHealthPointsModifier(float value) {
    auto& list = _gameProgressData.EnemyUnitsHealthPointsModifiers();
    // An empty list stays empty, but the save is still requested.
    std::fill(list.begin(), list.end(), value);
    _gameProgressData.Save();
}

void GameProgressService::SetAllPlayerUnitHealthPointsModifier(float value) {
    auto& list = _gameProgressData.PlayerUnitsHealthPointsModifiers();
    std::fill(list.begin(), list.end(), value);
    _gameProgressData.Save();
}

}  // namespace game::economy
