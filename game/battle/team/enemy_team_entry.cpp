/*
 * Fields the enemy team, keeps its health fractions saved through the battle, and plays its
 * answering turn as a coroutine. SpawnTeam builds or replaces the team, restores the saved health
 * and only then subscribes the handlers that write health back. TryImplementBattle runs Turn,
 * which picks abilities, asks targeting for targets and awaits the team between OnBattleStart and
 * OnBattleFinish.
 */
#include "game/battle/team/enemy_team_entry.h"


#include "game/battle/team/targeting_service.h"
#include "game/battle/team/unit_team.h"

namespace game::battle {

using ui::feedback::EffectDisplayGroupType;
using ui::feedback::ProgressBarType;

EnemyTeamEntry::EnemyTeamEntry(IEnemyTeamService& enemyTeamService, TargetingService& targetingService,
                               ui::feedback::ProgressBarService& progressBarService,
                               ui::feedback::EffectDisplayService& effectDisplayService,
                               economy::GameProgressService& gameProgressService, engine::random::IRandom& random)
    : UnitTeamEntryAbstract(enemyTeamService, targetingService, progressBarService, effectDisplayService),
      _enemyTeamService(enemyTeamService),
      _gameProgressService(gameProgressService),
      _random(random) {}

EnemyTeamEntry::~EnemyTeamEntry() {
    // A running turn uses this entry and its services, so it is cancelled before the team and the
    // members go.
    _turns.CancelAll();
    ReleaseCurrentTeam();
}

engine::scene::Quat EnemyTeamEntry::Facing() {
    return engine::scene::Quat::AngleAxis(180.0f, engine::scene::Vec3{0, 1, 0});
}

void EnemyTeamEntry::SpawnTeam(const engine::scene::Vec3& position) {
    std::shared_ptr<economy::IUnitTeam> made;
    // A team still held means the next wave, which needs a new draw. With none held,
    // CreateUnitTeam can bring back the team whose id was saved.
    if (CurrentUnitTeam() != nullptr) {
        ReleaseCurrentTeam();
        made = _enemyTeamService.NextUnitTeam();
    } else {
        made = _enemyTeamService.CreateUnitTeam();
    }
    SetCurrentUnitTeam(SpawnNewTeam(std::move(made), position, Facing()));
    UnitTeam* team = CurrentUnitTeam();
    if (team == nullptr) return;
    // Not subscribed yet: the saved health comes back silently.
    ApplyHealthFractions(_gameProgressService.EnemyUnitsHealthPointsModifiers());
    // Units restored as dead get no bar here; UnitReviveHandler makes one if they come back.
    for (UnitView* unit : team->Units())
        if (unit->IsAlive()) CreateBar(*unit, ProgressBarType::Enemy, UnitModelPointType::Top, _gameProgressService.IsBossStage());
    SubscribeHandlers();
    TellTargeting(team);
}

engine::tasks::Task<void> EnemyTeamEntry::MoveTeam(const engine::scene::Vec3& position, float moveTime) {
    // The shared pointer keeps the team alive across the await, even if the entry lets go of it
    // meanwhile.
    const std::shared_ptr<UnitTeam> team = CurrentTeamPtr();
    if (!team) co_return;
    co_await team->MoveTeam(position, Facing(), moveTime);
}

void EnemyTeamEntry::TellTargeting(const UnitTeam* team) {
    // The plain pointer does not keep the team alive, so targeting has to be told whenever the
    // team changes.
    if (_targetingService) _targetingService->SetEnemyTeam(team);
}

bool EnemyTeamEntry::TryImplementBattle() {
    if (IsImplement()) return false;
    _turns.Run(Turn());
    return true;
}

engine::tasks::Task<void> EnemyTeamEntry::Turn() {
    const std::shared_ptr<UnitTeam> team = CurrentTeamPtr();
    if (!team || team->ActiveUnits().empty()) co_return;
    for (UnitView* unit : team->ActiveUnits()) {
        if (!unit->IsAlive() || unit->Asset() == nullptr) continue;
        const combat::UnitAbility ability = unit->Asset()->GetRandomAbility(_random);
        combat::AbilityEntry& abilities = unit->Abilities();
        abilities.SetMultiplier(1);
        abilities.SetNextAbility(ability.abilityID);
        // A walk cut short here would leave the unit between its places; and the walk must not
        // end later and knock the unit out of the ability it is about to start.
        if (unit->CurrentState() == UnitState::Move) unit->Transform().SetPosition(unit->MovePoint);
        unit->ChangeState(UnitState::Idle);
    }
    // Nothing is awaited before this flag is set, so the preparation above runs in one piece.
    SetIsImplement(true);
    OnBattleStart();
    try {
        // The record of used targets is not reset here; PlayerTeamEntry::Turn does that.
        auto targets = _targetingService ? _targetingService->GetOppositeTeamTargets(team->ActiveUnits())
                                         : UnitTeam::TeamTargets{};
        co_await team->UseAbilities(std::move(targets));
    } catch (...) {
        // Left set after a failure, the flag would make TryImplementBattle refuse later turns.
        // OnBattleFinish is not called on this path.
        SetIsImplement(false);
        throw;
    }
    SetIsImplement(false);
    OnBattleFinish();
}

void EnemyTeamEntry::StoreFraction(UnitView& unit) {
    const UnitTeam* team = CurrentUnitTeam();
    if (team == nullptr) return;
    const int index = team->GetUnitIndex(&unit);
    // Fractions are keyed by place in the team; a unit that is not in the current team has a
    // negative index and is not stored.
    if (index >= 0) _gameProgressService.SetEnemyUnitHealthPointsModifier(index, HealthFraction(unit));
}

void EnemyTeamEntry::UnitHealHandler(UnitView& unit, float amount) {
    if (HasAliveTeam()) {
        StoreFraction(unit);
        UpdateBar(unit);
    }
    ShowNumber(unit, amount, EffectDisplayGroupType::Enemy);
    OnUnitHeal(unit, amount);
}

void EnemyTeamEntry::UnitDamageHandler(UnitView& unit, float amount) {
    // Once no living team is left nothing is stored, so the reset to 1 in UnitDieHandler is not
    // overwritten.
    if (HasAliveTeam()) {
        StoreFraction(unit);
        UpdateBar(unit);
    }
    ShowNumber(unit, amount, EffectDisplayGroupType::Enemy);
    OnUnitDamage(unit, amount);
}

void EnemyTeamEntry::UnitDieHandler(UnitView& unit) {
    // SpawnTeam applies the saved fractions to whichever team comes next, so without this reset a
    // new wave would inherit the dead one's health.
    if (!HasAliveTeam()) _gameProgressService.SetAllEnemyUnitHealthPointsModifier(1);
    UnitTeamEntryAbstract::UnitDieHandler(unit);
}

void EnemyTeamEntry::UnitReviveHandler(UnitView& unit) {
    CreateBar(unit, ProgressBarType::Enemy, UnitModelPointType::Top, _gameProgressService.IsBossStage());
    OnUnitRevive(unit);
}

}  // namespace game::battle
