#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/persistence/abstract_data_container.h"

namespace game::economy {

// Where the player is: levels, stages, the boss state and rage, and the health left on the units of
// an interrupted wave. Stored under "Gamepaly Progress" as one JSON object with the members below
// in this order, then "Key" (written, never read).
class GameProgressData final : public persistence::AbstractDataContainer {
public:
    static constexpr const char* kKey = "Gamepaly Progress";

    explicit GameProgressData(persistence::DataContainersEvent& events) : AbstractDataContainer(events) {}

    std::string Key() const override { return kKey; }
    // A rage or modifier that is not a finite number would be written as null and make the whole
    // record unreadable: it is written as 0 (rage) or 1 (full health) instead, with a warning.
    std::string ToJson() const override;
    // Members missing from the text keep their initial values; CurrentStage is never restored.
    // Unreadable text throws and leaves this object unchanged.
    void FromJson(const std::string& value) override;

    std::int32_t Level() const { return _level; }
    void SetLevel(std::int32_t v) { _level = v; }
    std::int32_t Stage() const { return _stage; }
    void SetStage(std::int32_t v) { _stage = v; }
    std::int32_t CurrentStage() const { return _currentStage; }
    void SetCurrentStage(std::int32_t v) { _currentStage = v; }
    float Rage() const { return _rage; }
    void SetRage(float v) { _rage = v; }
    bool IsBossStage() const { return _isBossStage; }
    void SetIsBossStage(bool v) { _isBossStage = v; }
    std::int32_t IsBossCount() const { return _isBossCount; }
    void SetIsBossCount(std::int32_t v) { _isBossCount = v; }
    const std::string& LastEnemyTeamId() const { return _lastEnemyTeamId; }
    void SetLastEnemyTeamId(std::string v) { _lastEnemyTeamId = std::move(v); }
    std::vector<float>& EnemyUnitsHealthPointsModifiers() { return _enemyUnitsHealthPointsModifiers; }
    const std::vector<float>& EnemyUnitsHealthPointsModifiers() const { return _enemyUnitsHealthPointsModifiers; }
    std::vector<float>& PlayerUnitsHealthPointsModifiers() { return _playerUnitsHealthPointsModifiers; }
    const std::vector<float>& PlayerUnitsHealthPointsModifiers() const { return _playerUnitsHealthPointsModifiers; }

private:
    std::int32_t _level = 0;
    std::int32_t _stage = 1;
    std::int32_t _currentStage = 0;
    float _rage = 0;
    bool _isBossStage = false;
    std::int32_t _isBossCount = 0;
    std::string _lastEnemyTeamId;
    std::vector<float> _enemyUnitsHealthPointsModifiers;
    std::vector<float> _playerUnitsHealthPointsModifiers;
};

}  // namespace game::economy
