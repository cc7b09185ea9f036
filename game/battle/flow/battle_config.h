#pragma once
#include "engine/data/field.h"
#include "engine/scene/math.h"

namespace game::battle {

// The battle's pauses in seconds (the game configuration's "battleConfig").
struct BattleConfig {
    float comboDelay = 0.4f;        // between two ability groups of a player turn
    float aiTeamSpawnDelay = 1.0f;  // from the start of the player's walk to the enemies' spawn
    float aiTeamTurnDelay = 1.2f;   // from the start of the player's strike to the enemies' turn
    float aiDeathDelay = 1.0f;      // from a won wave's stage advance to the next team
    float victoryDelay = 1.5f;      // from the beaten boss to the victory screen
    float defeatDelay = 1.5f;       // from a lost wave to removing the enemies

    // Every delay is seconds, not negative; every field is required.
    static BattleConfig FromRecord(const engine::data::Field& record);
};

// Where both sides stand (the game configuration's "battleMovementConfig").
struct BattleMovementConfig {
    engine::scene::Vec3 playerMoveDistance{0, 0, 6};    // the player's step per won wave
    float playerMoveDuration = 2.0f;                    // seconds of that walk
    engine::scene::Vec3 enemyMoveDistance{0, 0, 4};     // the enemies' spawn beyond their battle point
    float enemyMoveDuration = 1.5f;                     // seconds of their walk-in
    engine::scene::Vec3 distanceBetweenTeams{0, 0, 5};  // the enemies' battle point from the player's

    // Durations are seconds, not negative; every field is required.
    static BattleMovementConfig FromRecord(const engine::data::Field& record);
};

}  // namespace game::battle
