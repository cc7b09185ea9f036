#pragma once
#include <memory>
#include <vector>

#include "engine/scene/math.h"
#include "engine/signals/callback.h"
#include "engine/signals/connection.h"
#include "engine/tasks/task.h"
#include "game/battle/unit_types.h"
#include "game/ui/feedback/feedback_types.h"

namespace game::economy {
class ITeamService;
class IUnitTeam;
}  // namespace game::economy

namespace game::ui::feedback {
class ProgressBarService;
class EffectDisplayService;
}  // namespace game::ui::feedback

namespace game::battle {

class Formation;
class TargetingService;
class UnitTeam;
class UnitView;

// One side of the battle: it owns that side's current unit team, keeps its health bars and saved
// health fractions, and carries out the side's turn. The battle flow drives both sides through
// this base alone, so it can be exercised with fake sides.
//
// The common part (spawn, despawn, restore, move, the health bars and the floating numbers)
// lives here for the two real sides; a fake made with the default constructor overrides what
// it uses and never reaches it.
class UnitTeamEntryAbstract {
public:
    virtual ~UnitTeamEntryAbstract();

    engine::signals::Callback<UnitView&, float> OnUnitHeal;
    engine::signals::Callback<UnitView&, float> OnUnitDamage;  // the amount is negative
    engine::signals::Callback<UnitView&> OnUnitHit;
    engine::signals::Callback<UnitView&> OnUnitDie;
    engine::signals::Callback<UnitView&> OnUnitRevive;
    // Raised once every ability group of a turn has been started, and when the turn has ended.
    engine::signals::Callback<> OnBattleStart;
    engine::signals::Callback<> OnBattleFinish;

    // Switched by the battle flow: true while a wave is being fought.
    virtual bool IsBattle() const { return _isBattle; }
    virtual void SetIsBattle(bool value) { _isBattle = value; }
    // True from the start to the end of this side's turn; set only by the side itself.
    virtual bool IsImplement() const { return _isImplement; }

    // None before the first spawn and after a despawn.
    virtual UnitTeam* CurrentUnitTeam() const;
    // A current team with at least one living unit.
    virtual bool HasAliveTeam() const;
    // A current team with at least one unit among its active units.
    virtual bool HasActiveUnits() const;

    // Prepares the side before its first spawn (the player's slot machine); nothing by default.
    virtual void Initialize() {}
    virtual void SpawnTeam(const engine::scene::Vec3& position);
    virtual void DespawnTeam();
    // Heals every unit to full, reviving the dead, and ends once the active units are idle.
    virtual engine::tasks::Task<void> RestoreTeam();
    virtual engine::tasks::Task<void> MoveTeam(const engine::scene::Vec3& position, float moveTime);
    // Asks the side to take its turn; false while a turn of it runs.
    virtual bool TryImplementBattle() = 0;

protected:
    UnitTeamEntryAbstract() = default;
    UnitTeamEntryAbstract(economy::ITeamService& teamService, TargetingService& targetingService,
                          ui::feedback::ProgressBarService& progressBarService,
                          ui::feedback::EffectDisplayService& effectDisplayService);

    virtual void SetIsImplement(bool value) { _isImplement = value; }

    virtual void UnitHealHandler(UnitView& unit, float amount);
    virtual void UnitDamageHandler(UnitView& unit, float amount);
    virtual void UnitHitHandler(UnitView& unit);
    virtual void UnitDieHandler(UnitView& unit);
    virtual void UnitReviveHandler(UnitView& unit);
    // Which side of the targeting this entry fills (null: no team).
    virtual void TellTargeting(const UnitTeam* team);

    // The current team's bars off, its handlers off, the team given back (units and formation).
    void ReleaseCurrentTeam();
    // A fresh team of the service placed on a fresh formation; null (logged) when the service
    // hands out something that is not a battle team.
    std::shared_ptr<UnitTeam> SpawnNewTeam(std::shared_ptr<economy::IUnitTeam> team, const engine::scene::Vec3& position,
                                           const engine::scene::Quat& rotation);
    void SubscribeHandlers();
    // Saved health fractions, slot i to unit i, taken as damage (clamped to 0..1, NaN as 1): a
    // unit at 0 or less dissolves first and leaves the active units. Fractions that would leave
    // no unit alive are ignored, since a side that starts dead can neither win nor lose a wave.
    void ApplyHealthFractions(const std::vector<float>& fractions);

    void CreateBar(UnitView& unit, ui::feedback::ProgressBarType type, UnitModelPointType point, bool isBoss);
    void RemoveBar(UnitView& unit);
    void UpdateBar(UnitView& unit);
    // The amount rounded half to even, at the unit's top point.
    void ShowNumber(UnitView& unit, float amount, ui::feedback::EffectDisplayGroupType group);
    static float HealthFraction(UnitView& unit);
    // A stored fraction as it may be used: NaN as 1, then clamped to [0, 1].
    static float UsableFraction(float fraction);

    void SetCurrentUnitTeam(std::shared_ptr<UnitTeam> team) { _currentUnitTeam = std::move(team); }
    const std::shared_ptr<UnitTeam>& CurrentTeamPtr() const { return _currentUnitTeam; }

    economy::ITeamService* _teamService = nullptr;
    TargetingService* _targetingService = nullptr;
    ui::feedback::ProgressBarService* _progressBarService = nullptr;
    ui::feedback::EffectDisplayService* _effectDisplayService = nullptr;

private:
    std::shared_ptr<UnitTeam> _currentUnitTeam;
    std::vector<engine::signals::Connection> _teamHandlers;
    bool _isBattle = false;
    bool _isImplement = false;
};

}  // namespace game::battle
