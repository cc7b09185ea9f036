/*
 * Holds one point, the current position of the player's side, and derives both enemy points from
 * it. Reset sets the start and NextPlayerPosition shifts it by one playerMoveDistance, so the
 * enemy points move along without being stored.
 */
#pragma once
#include "engine/scene/math.h"
#include "game/battle/flow/battle_config.h"

namespace game::battle {

// Where the player's team fights now, and from that where the enemies come from and stop.
class BattleMovement {
public:
    explicit BattleMovement(const BattleMovementConfig& config) : _config(config) {}

    const engine::scene::Vec3& CurrentPosition() const { return _currentPosition; }
    float PlayerMoveTime() const { return _config.playerMoveDuration; }
    float EnemyMoveTime() const { return _config.enemyMoveDuration; }

    void Reset(const engine::scene::Vec3& initialPosition) { _currentPosition = initialPosition; }
    void NextPlayerPosition() { _currentPosition += _config.playerMoveDistance; }
    engine::scene::Vec3 GetEnemyBattlePosition() const { return _currentPosition + _config.distanceBetweenTeams; }
    // Measured from the battle position, not from the player. With distances of 10 and 5 along one
    // axis and the player at 0, enemies spawn at 15 and stop at 10.
    engine::scene::Vec3 GetEnemySpawnPosition() const { return GetEnemyBattlePosition() + _config.enemyMoveDistance; }

private:
    // Held by reference, so the configuration must outlive this object.
    const BattleMovementConfig& _config;
    engine::scene::Vec3 _currentPosition{};
};

}  // namespace game::battle
