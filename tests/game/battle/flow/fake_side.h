#pragma once
#include <string>
#include <vector>

#include "engine/scene/math.h"
#include "game/battle/team/unit_team_entry_abstract.h"
#include "game/battle/unit_view.h"

namespace test_flow {

// A battle side the test drives by hand: it spawns a team of `units`, takes a turn when asked
// and holds it until EndTurn, and reports the hits and deaths the test deals it.
class FakeSide final : public game::battle::UnitTeamEntryAbstract {
public:
    explicit FakeSide(game::battle::UnitView& unit, int count = 3) : units(count), _unit(unit) {}

    // The flow only asks whether there is a team; this side never hands one out.
    game::battle::UnitTeam* CurrentUnitTeam() const override {
        return spawned ? reinterpret_cast<game::battle::UnitTeam*>(const_cast<FakeSide*>(this)) : nullptr;
    }
    bool HasAliveTeam() const override { return spawned && alive > 0; }
    bool HasActiveUnits() const override { return spawned && alive > 0; }

    void Initialize() override { ++initializations; }
    void SpawnTeam(const engine::scene::Vec3& position) override {
        spawned = true;
        alive = units;
        spawns.push_back(position);
    }
    void DespawnTeam() override {
        spawned = false;
        ++despawns;
    }
    engine::tasks::Task<void> RestoreTeam() override {
        alive = units;
        ++restores;
        co_return;
    }
    engine::tasks::Task<void> MoveTeam(const engine::scene::Vec3& position, float moveTime) override {
        moves.push_back(position);
        moveTimes.push_back(moveTime);
        co_return;
    }
    bool TryImplementBattle() override {
        if (IsImplement()) return false;
        ++turns;
        SetIsImplement(true);
        return true;
    }

    // Every ability group of the turn has started.
    void StrikeStarted() { OnBattleStart.Invoke(); }
    void EndTurn() {
        SetIsImplement(false);
        OnBattleFinish.Invoke();
    }
    void Hit(float damage) { OnUnitDamage.Invoke(_unit, -damage); }
    void Kill(int count) {
        for (int i = 0; i < count; ++i) {
            if (alive > 0) --alive;
            OnUnitDie.Invoke(_unit);
        }
    }
    void KillAll() { Kill(alive); }

    int units;
    int alive = 0;
    bool spawned = false;
    int turns = 0;
    int initializations = 0;
    int despawns = 0;
    int restores = 0;
    std::vector<engine::scene::Vec3> spawns;
    std::vector<engine::scene::Vec3> moves;
    std::vector<float> moveTimes;

private:
    game::battle::UnitView& _unit;
};

}  // namespace test_flow
