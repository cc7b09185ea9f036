#pragma once
#include <cstddef>
#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/signals/connection.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"
#include "game/battle/formation/formation.h"
#include "game/battle/unit_view.h"
#include "game/battle/units_manager.h"
#include "game/economy/roster/i_team_service.h"
#include "game/slot_machine/slot_machine_team.h"

namespace game::battle {

class UnitTeam;

// An event raised by any unit of a team. A handler added here is added to every unit the team
// holds now; units spawned later do not get it (the entries add theirs right after a spawn).
template <class... Args>
class UnitTeamEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Member = engine::signals::Callback<Args...> UnitView::*;

    UnitTeamEvent(const UnitTeam& team, Member member) : _team(team), _member(member) {}
    // Removing the connection removes the handler from each of those units.
    [[nodiscard]] engine::signals::Connection Add(Handler handler) const;

private:
    const UnitTeam& _team;
    Member _member;
};

// One side's units on a formation: spawned together, walked together, restored together, and
// made to use their abilities at the same time. `Units` keeps every spawned unit in spawn order
// (index i stood on point i); `ActiveUnits` only the living ones, kept up by each unit's death
// and revival.
class UnitTeam final : public economy::IUnitTeam, public slot_machine::ISlotMachineTeam {
public:
    using Targets = std::vector<UnitView*>;
    using TeamTargets = std::vector<std::pair<UnitView*, Targets>>;

    // `world` (may be null) carries the tracking point the camera follows.
    UnitTeam(UnitsManager& unitsManager, engine::tasks::Scheduler& tasks, engine::scene::World* world,
             economy::UnitDataList unitsDatas, std::vector<combat::StatModificationList> unitsStats);
    ~UnitTeam() override;
    UnitTeam(const UnitTeam&) = delete;
    UnitTeam& operator=(const UnitTeam&) = delete;

    UnitTeamEvent<UnitView&, float> OnUnitHeal{*this, &UnitView::OnHeal};
    UnitTeamEvent<UnitView&, float> OnUnitDamage{*this, &UnitView::OnDamage};
    UnitTeamEvent<UnitView&> OnUnitHit{*this, &UnitView::OnHit};
    UnitTeamEvent<UnitView&> OnUnitDie{*this, &UnitView::OnDie};
    UnitTeamEvent<UnitView&> OnUnitRevive{*this, &UnitView::OnRevive};

    const std::vector<UnitView*>& Units() const { return _units; }
    const std::vector<UnitView*>& ActiveUnits() const { return _activeUnits; }
    const economy::UnitDataList& UnitsDatas() const { return _unitsDatas; }
    // At least one unit of Units is alive.
    bool IsAlive() const;
    Formation* CurrentFormation() const { return _currentFormation.get(); }
    // Null before the first spawn, without a world, or once disposed.
    engine::scene::SceneObject* TrackingPoint() const { return _trackingPoint.Get(); }

    // Unit i on point i; only as many units as the formation has points.
    void SpawnTeam(std::shared_ptr<Formation> formation);
    // Every unit back to its pool; the formation stays.
    void DespawnTeam();
    // Every unit back on its point at full health (the dead revive); ends once the active units
    // are idle.
    engine::tasks::Task<void> RestoreTeam();
    // The formation to its new place, the living units walking there and the tracking point
    // gliding along, in `moveTime` seconds.
    engine::tasks::Task<void> MoveTeam(engine::scene::Vec3 position, engine::scene::Quat rotation, float moveTime);
    // Every active unit acts on its targets at the same time; ends when all have.
    engine::tasks::Task<void> UseAbilities(TeamTargets targets, std::function<void()> callback = {});
    // The same over these units; one no longer active does nothing.
    engine::tasks::Task<void> UseAbilities(std::vector<UnitView*> units, TeamTargets targets,
                                           std::function<void()> callback = {});
    // Index in Units, or -1.
    int GetUnitIndex(const UnitView* unit) const;
    // Out of the active units: a unit restored dead from a save raises no death of its own.
    void LeaveActiveUnits(UnitView& unit) { std::erase(_activeUnits, &unit); }
    // To full health with one heal, so a dead unit revives and everyone sees a heal.
    void RestoreUnit(UnitView& unit);
    // Despawns, then gives the formation and the tracking point back; a second call does nothing.
    void Dispose() override;
    bool Disposed() const { return _disposed; }

    // ISlotMachineTeam: the spawned units in team order.
    std::size_t UnitsCount() const override { return _slotUnits.size(); }
    slot_machine::ISlotMachineUnit& Unit(std::size_t index) override { return *_slotUnits.at(index); }

private:
    // How the slot machine sees one unit: its definition's actives, its roster tier, its abilities.
    class SlotMachineUnit final : public slot_machine::ISlotMachineUnit {
    public:
        explicit SlotMachineUnit(UnitView& view) : _view(view) {}
        std::string_view UnitName() const override;
        std::span<const combat::UnitAbility> DefinitionAbilities() const override;
        int Tier() const override;
        combat::AbilityEntry& AbilityEntry() override { return _view.Abilities(); }

    private:
        UnitView& _view;
    };

    void SpawnUnit(std::size_t index, const engine::scene::Vec3& position, const engine::scene::Quat& rotation);
    void PlaceTrackingPoint(const engine::scene::Vec3& position);
    engine::tasks::Task<void> GlideTrackingPoint(engine::scene::Vec3 from, engine::scene::Vec3 to, float seconds);
    static Targets TargetsOf(const TeamTargets& targets, const UnitView* unit);

    UnitsManager& _unitsManager;
    engine::tasks::Scheduler& _tasks;
    engine::scene::World* _world;
    economy::UnitDataList _unitsDatas;
    std::vector<combat::StatModificationList> _unitsStats;
    std::vector<UnitView*> _units;
    // The same units, watched: at shutdown a view may go before its team.
    std::vector<engine::scene::Ref<UnitView>> _unitRefs;
    std::vector<UnitView*> _activeUnits;
    std::vector<std::unique_ptr<SlotMachineUnit>> _slotUnits;
    std::vector<engine::signals::Connection> _unitConnections;
    std::shared_ptr<Formation> _currentFormation;
    engine::scene::Ref<engine::scene::SceneObject> _trackingPoint;
    std::uint64_t _glide = 0;  // the running glide of the tracking point; a newer one stops it
    bool _disposed = false;
    // Continuations of the team's own tasks check it: a team may go while its units still walk.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    engine::tasks::TaskScope _scope;
};

template <class... Args>
engine::signals::Connection UnitTeamEvent<Args...>::Add(Handler handler) const {
    auto connections = std::make_shared<std::vector<engine::signals::Connection>>();
    for (UnitView* unit : _team.Units())
        if (unit != nullptr) connections->push_back((unit->*_member).Connect(handler));
    return engine::signals::Connection([connections] { connections->clear(); });
}

}  // namespace game::battle
