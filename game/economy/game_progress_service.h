#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/di/inject.h"
#include "game/economy/game_progress_data.h"
#include "game/persistence/data_containers_event.h"

namespace game::economy {

// The player's place in the game. Creates and registers its data at construction, so the progress
// is loaded as soon as the service exists; every change requests a save.
class GameProgressService {
public:
    using Inject = engine::di::Inject<persistence::DataContainersEvent&>;

    explicit GameProgressService(persistence::DataContainersEvent& events);

    std::int32_t Level() const { return _gameProgressData.Level(); }
    std::int32_t Stage() const { return _gameProgressData.Stage(); }
    std::int32_t BossCount() const { return _gameProgressData.IsBossCount(); }
    float Rage() const { return _gameProgressData.Rage(); }
    bool IsBossStage() const { return _gameProgressData.IsBossStage(); }
    const std::string& LastEnemyTeamId() const { return _gameProgressData.LastEnemyTeamId(); }
    const std::vector<float>& EnemyUnitsHealthPointsModifiers() const {
        return _gameProgressData.EnemyUnitsHealthPointsModifiers();
    }
    const std::vector<float>& PlayerUnitsHealthPointsModifiers() const {
        return _gameProgressData.PlayerUnitsHealthPointsModifiers();
    }

    std::int32_t GetCurrentLevel() const { return _gameProgressData.Level(); }
    // The numbers shown to the player and sent to analytics.
    std::int32_t GetActualLevel() const { return _gameProgressData.Level() + 1; }
    std::int32_t GetActualStageByLevel() const { return _gameProgressData.CurrentStage() + 1; }

    void SetLevel(std::int32_t value);
    // Also starts the new level's stage count again.
    void IncreaseLevel(std::int32_t value);
    void SetStage(std::int32_t value);
    // Counts for the whole game and for the current level.
    void IncreaseStage(std::int32_t value);
    void SetRage(float value);
    void IncreaseRage(float value);
    void SetIsBossStage(bool value);
    void IncreaseBossCount(std::int32_t value);
    // Saves only when the id changes.
    void SetLastEnemyTeamId(const std::string& enemyTeamId);

    // The health fraction of one unit slot. A slot past the end of the list grows the list, with
    // every slot in between at full health (1). A negative slot is a caller's bug: logged, ignored.
    void SetEnemyUnitHealthPointsModifier(int index, float value);
    void SetPlayerUnitHealthPointsModifier(int index, float value);
    // Every existing slot, without changing the count.
    void SetAllEnemyUnitHealthPointsModifier(float value);
    void SetAllPlayerUnitHealthPointsModifier(float value);

    const GameProgressData& Data() const { return _gameProgressData; }

private:
    void SetModifier(std::vector<float>& list, const char* which, int index, float value);

    GameProgressData _gameProgressData;
};

}  // namespace game::economy
