/*
 * Runs one side's units from spawn to disposal: it fills the parallel unit lists, walks and heals
 * the units, and starts their abilities together. SpawnTeam fills the lists the other methods
 * read, and handlers connected to each unit keep the active list in step with deaths and revivals.
 * The longer operations are coroutines that may still be waiting when the team goes, hence the
 * shared flag, the task scope and the copied lists. A counter shared by glides and placements lets
 * only the latest one move the tracking point.
 */
#include "game/battle/team/unit_team.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/log/log.h"
#include "engine/tasks/when_all.h"
#include "game/battle/team/log_texts.h"
#include "game/combat/effects/effect_heal.h"

namespace game::battle {

namespace {
constexpr std::string_view kTrackingPointName = "TrackingPoint";
}

std::string_view UnitTeam::SlotMachineUnit::UnitName() const {
    const UnitAsset* asset = _view.Asset();
    return asset ? std::string_view(asset->name) : std::string_view();
}

std::span<const combat::UnitAbility> UnitTeam::SlotMachineUnit::DefinitionAbilities() const {
    const UnitAsset* asset = _view.Asset();
    if (asset == nullptr) return {};
    return asset->abilities;
}

int UnitTeam::SlotMachineUnit::Tier() const { return _view.Data() ? _view.Data()->Tier() : 0; }

UnitTeam::UnitTeam(UnitsManager& unitsManager, engine::tasks::Scheduler& tasks, engine::scene::World* world,
                   economy::UnitDataList unitsDatas, std::vector<combat::StatModificationList> unitsStats)
    : _unitsManager(unitsManager),
      _tasks(tasks),
      _world(world),
      _unitsDatas(std::move(unitsDatas)),
      _unitsStats(std::move(unitsStats)) {}

// The flag drops first, so a RestoreTeam wait polled during the teardown ends without reading the
// active list. The glide is cancelled before Dispose destroys the object it moves.
UnitTeam::~UnitTeam() {
    *_alive = false;
    _scope.CancelAll();
    Dispose();
}

bool UnitTeam::IsAlive() const {
    return std::any_of(_units.begin(), _units.end(), [](UnitView* u) { return u != nullptr && u->IsAlive(); });
}

// Units are appended, so a team already standing must be despawned first. A null formation spawns
// nothing but still replaces the current one. With 5 units and 3 points the mismatch is logged and
// only units 0 to 2 spawn.
void UnitTeam::SpawnTeam(std::shared_ptr<Formation> formation) {
    _currentFormation = std::move(formation);
    if (!_currentFormation) return;
    const std::size_t points = _currentFormation->PointCount();
    if (points < _unitsDatas.size()) engine::log::Error(team_log_texts::kFormationPointsLessUnits);
    for (std::size_t i = 0; i < _unitsDatas.size() && i < points; ++i)
        SpawnUnit(i, _currentFormation->PointPosition(i), _currentFormation->PointRotation());
    PlaceTrackingPoint(_currentFormation->TrackingPoint());
}

void UnitTeam::SpawnUnit(std::size_t index, const engine::scene::Vec3& position, const engine::scene::Quat& rotation) {
    static const combat::StatModificationList kNoStats;
    // Stats pair with units by index; a unit past the end of the stats list gets the empty list.
    const combat::StatModificationList& stats = index < _unitsStats.size() ? _unitsStats[index] : kNoStats;
    UnitView* unit = _unitsManager.CreateUnit(_unitsDatas[index], stats, position, rotation);
    if (unit == nullptr) return;
    _unitConnections.push_back(unit->OnDie.Connect([this](UnitView& u) { std::erase(_activeUnits, &u); }));
    _unitConnections.push_back(unit->OnRevive.Connect([this](UnitView& u) {
        // The search keeps a unit that revives while still active from being listed twice, which
        // would make it act twice in one turn.
        if (std::find(_activeUnits.begin(), _activeUnits.end(), &u) == _activeUnits.end()) _activeUnits.push_back(&u);
    }));
    _units.push_back(unit);
    _unitRefs.emplace_back(unit);
    _slotUnits.push_back(std::make_unique<SlotMachineUnit>(*unit));
    if (unit->IsAlive()) _activeUnits.push_back(unit);
}

void UnitTeam::DespawnTeam() {
    // The team's own handlers go first, so a unit going back to its pool changes no list here.
    _unitConnections.clear();
    // The references move to a local and every list is emptied before the first Despawn, so code
    // run by a despawning unit finds the team already empty. A view that is already gone yields
    // null and is skipped.
    const std::vector<engine::scene::Ref<UnitView>> units = std::move(_unitRefs);
    _unitRefs.clear();
    _units.clear();
    _activeUnits.clear();
    _slotUnits.clear();
    for (const auto& unit : units)
        if (UnitView* view = unit.Get()) view->Despawn();
}

engine::tasks::Task<void> UnitTeam::RestoreTeam() {
    for (std::size_t i = 0; i < _units.size(); ++i) {
        UnitView* unit = _units[i];
        if (_currentFormation && i < _currentFormation->PointCount())
            unit->Transform().SetPosition(_currentFormation->PointPosition(i));
        RestoreUnit(*unit);
    }
    const std::weak_ptr<bool> alive = _alive;
    // The flag is tested before anything is read through this, since the wait may be polled after
    // the team is gone; a lost team counts as idle so the wait can end. With no active units
    // all_of is true at once.
    const std::function<bool()> idle = [this, alive] {
        if (alive.expired() || !*alive.lock()) return true;
        return std::all_of(_activeUnits.begin(), _activeUnits.end(),
                           [](UnitView* u) { return u->CurrentState() == UnitState::Idle; });
    };
    co_await _tasks.WaitUntil(idle);
}

engine::tasks::Task<void> UnitTeam::MoveTeam(engine::scene::Vec3 position, engine::scene::Quat rotation,
                                             float moveTime) {
    const std::weak_ptr<bool> alive = _alive;
    co_await _tasks.NextFrame();
    if (alive.expired() || !_currentFormation) co_return;
    // The glide starts where the object is now, which may be midway through an earlier glide.
    const engine::scene::Vec3 from =
        TrackingPoint() ? TrackingPoint()->Transform().Position() : _currentFormation->TrackingPoint();
    _currentFormation->Place(position, rotation);
    const engine::scene::Vec3 to = _currentFormation->TrackingPoint();
    if (TrackingPoint()) {
        TrackingPoint()->Transform().SetRotation(engine::scene::Quat::Identity());
        _scope.Run(GlideTrackingPoint(from, to, moveTime));
    }
    for (std::size_t i = 0; i < _units.size(); ++i) {
        UnitView* unit = _units[i];
        if (unit != nullptr && unit->IsAlive() && i < _currentFormation->PointCount())
            unit->Move(_currentFormation->PointPosition(i), moveTime);
    }
    // The end is timed, not taken from the units' arrival. The time is rounded to whole
    // milliseconds: 0.0166 s waits 17 ms.
    const auto ms = static_cast<std::int64_t>(std::lround(static_cast<double>(moveTime) * 1000.0));
    co_await _tasks.Delay(std::chrono::milliseconds(ms));
}

engine::tasks::Task<void> UnitTeam::GlideTrackingPoint(engine::scene::Vec3 from, engine::scene::Vec3 to,
                                                       float seconds) {
    // Taking a new number makes an older glide stop at its next check, so two glides do not pull
    // the point between them.
    const std::uint64_t glide = ++_glide;
    const double start = _tasks.GameTime();
    for (;;) {
        engine::scene::SceneObject* point = TrackingPoint();
        if (point == nullptr || glide != _glide) co_return;
        // Progress comes from elapsed game time, so uneven frames add no drift: 0.5 s into a 2 s
        // glide t is 0.25, and a coordinate going from 0 to 8 stands at 2. A time of zero or less
        // gives 1, a jump straight to the end.
        const double t = seconds > 0 ? std::clamp((_tasks.GameTime() - start) / seconds, 0.0, 1.0) : 1.0;
        point->Transform().SetPosition(from + (to - from) * static_cast<float>(t));
        if (t >= 1.0) co_return;
        co_await _tasks.NextFrame();
    }
}

void UnitTeam::PlaceTrackingPoint(const engine::scene::Vec3& position) {
    if (_world == nullptr) return;
    if (!_trackingPoint) _trackingPoint = &_world->CreateObject(std::string(kTrackingPointName));
    // Stops a glide still under way, which would otherwise overwrite this position on its next
    // frame.
    ++_glide;
    _trackingPoint->Transform().SetPosition(position);
    _trackingPoint->Transform().SetRotation(engine::scene::Quat::Identity());
}

UnitTeam::Targets UnitTeam::TargetsOf(const TeamTargets& targets, const UnitView* unit) {
    for (const auto& [attacker, list] : targets)
        if (attacker == unit) return list;
    return {};
}

engine::tasks::Task<void> UnitTeam::UseAbilities(TeamTargets targets, std::function<void()> callback) {
    // The active list is copied into the by-value parameter, so deaths during the turn do not
    // change the list being walked.
    co_await UseAbilities(_activeUnits, std::move(targets), std::move(callback));
}

engine::tasks::Task<void> UnitTeam::UseAbilities(std::vector<UnitView*> units, TeamTargets targets,
                                                 std::function<void()> callback) {
    std::vector<engine::tasks::Task<void>> acting;
    acting.reserve(units.size());
    for (UnitView* unit : units) {
        // A group drawn up earlier may hold units that have died since, so each is checked against
        // the active list as it stands now.
        if (unit == nullptr || std::find(_activeUnits.begin(), _activeUnits.end(), unit) == _activeUnits.end())
            continue;
        const Targets list = TargetsOf(targets, unit);
        acting.push_back(unit->UseAbility(combat::TargetList(list.begin(), list.end())));
    }
    co_await engine::tasks::WhenAll(std::move(acting));
    if (callback) callback();
}

int UnitTeam::GetUnitIndex(const UnitView* unit) const {
    const auto it = std::find(_units.begin(), _units.end(), unit);
    return it == _units.end() ? -1 : static_cast<int>(it - _units.begin());
}

void UnitTeam::RestoreUnit(UnitView& unit) {
    combat::StatsEntry& stats = unit.Stats();
    // Measured from the current points: a unit at 45 of 120 gets a heal of 75, and one at full
    // health still gets a heal of 0.
    const float missing =
        stats.GetStatMaxPoints(combat::StatType::Health) - stats.GetStatPoints(combat::StatType::Health);
    combat::EffectList heal{std::make_shared<combat::EffectHeal>(
        combat::StatModificationList{combat::MakeStat(combat::StatType::HealValue, missing)})};
    unit.ApplyEffects(heal);
}

void UnitTeam::Dispose() {
    if (_disposed) return;
    // Set before the work, so a call arriving during the despawn returns at once, as does the
    // destructor's call after an explicit Dispose.
    _disposed = true;
    DespawnTeam();
    if (_currentFormation) _currentFormation->Dispose();
    _currentFormation.reset();
    if (_world != nullptr) {
        if (engine::scene::SceneObject* point = _trackingPoint.Get()) _world->Destroy(*point);
    }
    _trackingPoint.Reset();
}

}  // namespace game::battle
