/*
 * Reads the battle's delays and movement settings from configuration records, checking field names
 * before values.
 */
#include "game/battle/flow/battle_config.h"

#include "engine/scene/math_fields.h"

namespace game::battle {

BattleConfig BattleConfig::FromRecord(const engine::data::Field& record) {
    // This list and the reads below must stay in step: a new field has to be named in both, or its
    // record is rejected as holding an unknown one.
    record.RejectUnknown(
        {"comboDelay", "aiTeamSpawnDelay", "aiTeamTurnDelay", "aiDeathDelay", "victoryDelay", "defeatDelay"});
    const auto seconds = engine::data::NonNegative<float>();
    BattleConfig c;
    c.comboDelay = record.Get<float>("comboDelay", seconds);
    c.aiTeamSpawnDelay = record.Get<float>("aiTeamSpawnDelay", seconds);
    c.aiTeamTurnDelay = record.Get<float>("aiTeamTurnDelay", seconds);
    c.aiDeathDelay = record.Get<float>("aiDeathDelay", seconds);
    c.victoryDelay = record.Get<float>("victoryDelay", seconds);
    c.defeatDelay = record.Get<float>("defeatDelay", seconds);
    return c;
}

BattleMovementConfig BattleMovementConfig::FromRecord(const engine::data::Field& record) {
    record.RejectUnknown({"playerMoveDistance", "playerMoveDuration", "enemyMoveDistance", "enemyMoveDuration",
                          "distanceBetweenTeams"});
    // Applied to the durations only. The distances are vectors read without a range check, so a
    // negative component passes and points the other way along its axis.
    const auto seconds = engine::data::NonNegative<float>();
    BattleMovementConfig c;
    c.playerMoveDistance = record.Get<engine::scene::Vec3>("playerMoveDistance");
    c.playerMoveDuration = record.Get<float>("playerMoveDuration", seconds);
    c.enemyMoveDistance = record.Get<engine::scene::Vec3>("enemyMoveDistance");
    c.enemyMoveDuration = record.Get<float>("enemyMoveDuration", seconds);
    c.distanceBetweenTeams = record.Get<engine::scene::Vec3>("distanceBetweenTeams");
    return c;
}

}  // namespace game::battle
