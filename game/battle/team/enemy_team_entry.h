#pragma once
#include "engine/random/random.h"
#include "engine/tasks/task.h"
#include "game/battle/team/enemy_team_service.h"
#include "game/battle/team/unit_team_entry_abstract.h"
#include "game/economy/game_progress_service.h"

namespace game::battle {

// The enemy side: the wave's team on its formation, facing the heroes, and its answer to each
// player turn, every enemy with a random ability of its own.
class EnemyTeamEntry final : public UnitTeamEntryAbstract {
public:
    EnemyTeamEntry(IEnemyTeamService& enemyTeamService, TargetingService& targetingService,
                   ui::feedback::ProgressBarService& progressBarService,
                   ui::feedback::EffectDisplayService& effectDisplayService,
                   economy::GameProgressService& gameProgressService, engine::random::IRandom& random);
    ~EnemyTeamEntry() override;

    // The side faces the other way: a half turn about the vertical axis.
    static engine::scene::Quat Facing();

    void SpawnTeam(const engine::scene::Vec3& position) override;
    engine::tasks::Task<void> MoveTeam(const engine::scene::Vec3& position, float moveTime) override;
    bool TryImplementBattle() override;

protected:
    void UnitHealHandler(UnitView& unit, float amount) override;
    void UnitDamageHandler(UnitView& unit, float amount) override;
    void UnitDieHandler(UnitView& unit) override;
    void UnitReviveHandler(UnitView& unit) override;
    void TellTargeting(const UnitTeam* team) override;

private:
    engine::tasks::Task<void> Turn();
    void StoreFraction(UnitView& unit);

    IEnemyTeamService& _enemyTeamService;
    economy::GameProgressService& _gameProgressService;
    engine::random::IRandom& _random;
    engine::tasks::TaskScope _turns;
};

}  // namespace game::battle
