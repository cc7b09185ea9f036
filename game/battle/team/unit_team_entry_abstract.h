#pragma once
#include "engine/scene/math.h"
#include "engine/signals/callback.h"
#include "engine/tasks/task.h"

namespace game::battle {

class UnitTeam;
class UnitView;

// One side of the battle: it owns that side's current unit team, keeps its health bars and saved
// health fractions, and carries out the side's turn. The battle flow drives both sides through
// this base alone, so it can be exercised with stand-in sides.
class UnitTeamEntryAbstract {
public:
    virtual ~UnitTeamEntryAbstract() = default;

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
    virtual UnitTeam* CurrentUnitTeam() const = 0;
    // A current team with at least one living unit.
    virtual bool HasAliveTeam() const = 0;
    // A current team with at least one unit among its active units.
    virtual bool HasActiveUnits() const = 0;

    // Prepares the side before its first spawn (the player's slot machine); nothing by default.
    virtual void Initialize() {}
    virtual void SpawnTeam(const engine::scene::Vec3& position) = 0;
    virtual void DespawnTeam() = 0;
    // Heals every unit to full, reviving the dead, and ends once the active units are idle.
    virtual engine::tasks::Task<void> RestoreTeam() = 0;
    virtual engine::tasks::Task<void> MoveTeam(const engine::scene::Vec3& position, float moveTime) = 0;
    // Asks the side to take its turn; false while a turn of it runs.
    virtual bool TryImplementBattle() = 0;

protected:
    virtual void SetIsImplement(bool value) { _isImplement = value; }

private:
    bool _isBattle = false;
    bool _isImplement = false;
};

}  // namespace game::battle
