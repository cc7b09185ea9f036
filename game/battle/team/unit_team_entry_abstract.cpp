/*
 * Keeps one side's team, its health bars and its unit handlers in step while teams are spawned,
 * restored and released. SpawnTeam lets go of the old team, takes a new one from the team service,
 * gives each unit a bar and then connects the handlers. Unit events pass through virtual handlers,
 * which update the display where needed and then raise the entry's own signal. A new spawn, a
 * despawn and the destructor share ReleaseCurrentTeam, so handlers, targeting, bars and team are
 * undone in one order.
 */
#include "game/battle/team/unit_team_entry_abstract.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "game/battle/team/log_texts.h"
#include "game/battle/team/targeting_service.h"
#include "game/battle/team/unit_team.h"
#include "game/economy/roster/i_team_service.h"
#include "game/ui/feedback/effect_display_service.h"
#include "game/ui/feedback/progress_bar_service.h"

namespace game::battle {

using ui::feedback::EffectDisplayGroupType;
using ui::feedback::ProgressBarType;

// Only the addresses are kept, so the four services must outlive the entry.
UnitTeamEntryAbstract::UnitTeamEntryAbstract(economy::ITeamService& teamService, TargetingService& targetingService,
                                             ui::feedback::ProgressBarService& progressBarService,
                                             ui::feedback::EffectDisplayService& effectDisplayService)
    : _teamService(&teamService),
      _targetingService(&targetingService),
      _progressBarService(&progressBarService),
      _effectDisplayService(&effectDisplayService) {}

// While this destructor runs, virtual calls resolve to this class, so the release reaches the
// empty TellTargeting below. A derived entry that fills a side of the targeting has to clear it in
// its own destructor.
UnitTeamEntryAbstract::~UnitTeamEntryAbstract() {
    _teamHandlers.clear();
    if (_currentUnitTeam && _teamService) ReleaseCurrentTeam();
}

UnitTeam* UnitTeamEntryAbstract::CurrentUnitTeam() const { return _currentUnitTeam.get(); }

bool UnitTeamEntryAbstract::HasAliveTeam() const { return _currentUnitTeam && _currentUnitTeam->IsAlive(); }

bool UnitTeamEntryAbstract::HasActiveUnits() const {
    return _currentUnitTeam && !_currentUnitTeam->ActiveUnits().empty();
}

void UnitTeamEntryAbstract::SpawnTeam(const engine::scene::Vec3& position) {
    if (_currentUnitTeam) ReleaseCurrentTeam();
    _currentUnitTeam = SpawnNewTeam(_teamService->CreateUnitTeam(), position, engine::scene::Quat::Identity());
    if (!_currentUnitTeam) return;
    for (UnitView* unit : _currentUnitTeam->Units())
        CreateBar(*unit, ProgressBarType::Default, UnitModelPointType::Bottom, false);
    SubscribeHandlers();
}

void UnitTeamEntryAbstract::DespawnTeam() {
    if (_currentUnitTeam) ReleaseCurrentTeam();
}

engine::tasks::Task<void> UnitTeamEntryAbstract::RestoreTeam() {
    // The local pointer keeps the team alive through the wait even if the entry releases it
    // meanwhile.
    const std::shared_ptr<UnitTeam> team = _currentUnitTeam;
    if (!team) co_return;
    if (!team->Units().empty()) co_await team->RestoreTeam();
    if (team != _currentUnitTeam) co_return;  // replaced meanwhile: its bars are gone with it
    for (UnitView* unit : team->Units()) {
        if (_progressBarService->ContainUnitProgressBar(unit)) {
            UpdateBar(*unit);
        } else {
            CreateBar(*unit, ProgressBarType::Default, UnitModelPointType::Bottom, false);
        }
    }
}

engine::tasks::Task<void> UnitTeamEntryAbstract::MoveTeam(const engine::scene::Vec3& position, float moveTime) {
    const std::shared_ptr<UnitTeam> team = _currentUnitTeam;
    if (!team) co_return;
    co_await team->MoveTeam(position, engine::scene::Quat::Identity(), moveTime);
}

void UnitTeamEntryAbstract::ReleaseCurrentTeam() {
    const std::shared_ptr<UnitTeam> team = std::move(_currentUnitTeam);
    _currentUnitTeam.reset();
    // Handlers are cut and targeting is told before the team is given back, so neither follows
    // units on their way out. The bars are removed next, while the unit pointers that key them are
    // still valid.
    _teamHandlers.clear();
    TellTargeting(nullptr);
    if (!team) return;
    for (UnitView* unit : team->Units()) RemoveBar(*unit);
    // Disposed rather than only despawned: the formation and the tracking point go too, so a
    // long run of waves leaves no trail of them in the world.
    if (_teamService) {
        _teamService->RemoveUnitTeam(*team);
    } else {
        team->Dispose();
    }
}

std::shared_ptr<UnitTeam> UnitTeamEntryAbstract::SpawnNewTeam(std::shared_ptr<economy::IUnitTeam> made,
                                                              const engine::scene::Vec3& position,
                                                              const engine::scene::Quat& rotation) {
    auto team = std::dynamic_pointer_cast<UnitTeam>(made);
    if (!team) {
        engine::log::Error(team_log_texts::kForeignUnitTeam);
        // The caller gets only null, so a team of another type has to be disposed here. A null
        // from the service takes this branch too and is logged the same way.
        if (made) made->Dispose();
        return nullptr;
    }
    // A formation of another type casts to null, and the team is then returned without units.
    auto formation = std::dynamic_pointer_cast<Formation>(_teamService->CreateFormation(position, rotation));
    team->SpawnTeam(std::move(formation));
    return team;
}

void UnitTeamEntryAbstract::SubscribeHandlers() {
    // Dropping the old connections first keeps a repeated call from handling each event twice.
    _teamHandlers.clear();
    if (!_currentUnitTeam) return;
    UnitTeam& team = *_currentUnitTeam;
    _teamHandlers.push_back(team.OnUnitHeal.Add([this](UnitView& u, float v) { UnitHealHandler(u, v); }));
    _teamHandlers.push_back(team.OnUnitDamage.Add([this](UnitView& u, float v) { UnitDamageHandler(u, v); }));
    _teamHandlers.push_back(team.OnUnitHit.Add([this](UnitView& u) { UnitHitHandler(u); }));
    _teamHandlers.push_back(team.OnUnitDie.Add([this](UnitView& u) { UnitDieHandler(u); }));
    _teamHandlers.push_back(team.OnUnitRevive.Add([this](UnitView& u) { UnitReviveHandler(u); }));
}

void UnitTeamEntryAbstract::ApplyHealthFractions(const std::vector<float>& fractions) {
    if (!_currentUnitTeam) return;
    UnitTeam& team = *_currentUnitTeam;
    const std::vector<UnitView*> units = team.Units();
    bool anyLeftAlive = false;
    // A unit without a stored fraction counts as alive: for three units, {0, 0} is applied because
    // the third stays untouched, while {0, 0, 0} is ignored. This pass runs before any unit is
    // changed, so the fractions are applied as a whole or not at all.
    for (std::size_t i = 0; i < units.size(); ++i)
        if (i >= fractions.size() || UsableFraction(fractions[i]) > 0) anyLeftAlive = true;
    if (!anyLeftAlive) return;
    for (std::size_t i = 0; i < units.size() && i < fractions.size(); ++i) {
        UnitView& unit = *units[i];
        const float fraction = UsableFraction(fractions[i]);
        if (fraction <= 0) unit.ChangeState(UnitState::Dissolve);
        // The fraction is of the current points, not the maximum: 200 points at 0.25 lose 150 and
        // keep 50. Calls therefore compound, and two at 0.5 leave a quarter, so apply it once to a
        // freshly spawned team.
        const float points = unit.Stats().GetStatPoints(combat::StatType::Health);
        // A decrease, not a set: the unit reports it as damage (a set reads as a heal).
        unit.Stats().DecreasePoints(combat::StatType::Health, points - points * fraction);
        if (!unit.IsAlive()) team.LeaveActiveUnits(unit);
    }
}

void UnitTeamEntryAbstract::CreateBar(UnitView& unit, ProgressBarType type, UnitModelPointType point, bool isBoss) {
    if (!_progressBarService) return;
    ui::feedback::BarUnitInfo info;
    if (const UnitAsset* asset = unit.Asset()) info.name = asset->unitName;
    if (unit.Data()) info.level = unit.Data()->GetActualLevel();
    info.maxHealth = unit.Stats().GetStatMaxPoints(combat::StatType::Health);
    info.health = unit.Stats().GetStatPoints(combat::StatType::Health);
    // Without a model the anchor is null; likewise a missing asset or missing data leaves the name
    // or level at its default in BarUnitInfo.
    const engine::scene::Transform* anchor = unit.Model() ? unit.Model()->GetPointByType(point) : nullptr;
    _progressBarService->CreateProgressBar(&unit, type, info, isBoss, anchor);
}

void UnitTeamEntryAbstract::RemoveBar(UnitView& unit) {
    if (_progressBarService) _progressBarService->RemoveProgressBar(&unit);
}

void UnitTeamEntryAbstract::UpdateBar(UnitView& unit) {
    // The fallen have no bar; a blow still landing on one (a second hit, an effect's tick) has
    // nothing to show.
    if (!_progressBarService || !_progressBarService->ContainUnitProgressBar(&unit)) return;
    const std::string_view name = unit.Asset() ? std::string_view(unit.Asset()->unitName) : std::string_view();
    _progressBarService->SetUnitProgress(&unit, name, unit.Stats().GetStatPoints(combat::StatType::Health),
                                         unit.Data() ? unit.Data()->GetActualLevel() : 1);
}

void UnitTeamEntryAbstract::ShowNumber(UnitView& unit, float amount, EffectDisplayGroupType group) {
    if (!_effectDisplayService) return;
    // The sign picks the kind of number, with 0 counted as a heal: -12.5 is shown as damage,
    // rounded to -12.
    const combat::StatType type = amount >= 0 ? combat::StatType::HealValue : combat::StatType::GlobalDamage;
    // nearbyint under the default rounding mode sends halves to the even neighbour.
    _effectDisplayService->Show(type, group, unit.GetPoint(UnitModelPointType::Top), std::nearbyint(amount), false);
}

float UnitTeamEntryAbstract::HealthFraction(UnitView& unit) {
    const float max = unit.Stats().GetStatMaxPoints(combat::StatType::Health);
    // A maximum of 0 gives 0 instead of a division by zero; 30 of 120 gives 0.25.
    return max > 0 ? unit.Stats().GetStatPoints(combat::StatType::Health) / max : 0.0f;
}

float UnitTeamEntryAbstract::UsableFraction(float fraction) {
    // NaN is caught first because clamp would let it through, its comparisons all being false, and
    // the health arithmetic would then turn NaN as well. Otherwise 1.3 becomes 1 and -0.2 becomes
    // 0.
    if (std::isnan(fraction)) return 1.0f;
    return std::clamp(fraction, 0.0f, 1.0f);
}

void UnitTeamEntryAbstract::UnitHealHandler(UnitView& unit, float amount) {
    // The bar is updated before the signal is raised, so listeners find it already showing the new
    // health.
    UpdateBar(unit);
    ShowNumber(unit, amount, EffectDisplayGroupType::Player);
    OnUnitHeal(unit, amount);
}

void UnitTeamEntryAbstract::UnitDamageHandler(UnitView& unit, float amount) {
    UpdateBar(unit);
    ShowNumber(unit, amount, EffectDisplayGroupType::Player);
    OnUnitDamage(unit, amount);
}

void UnitTeamEntryAbstract::UnitHitHandler(UnitView& unit) { OnUnitHit(unit); }

void UnitTeamEntryAbstract::UnitDieHandler(UnitView& unit) {
    // Once the bar is gone, UpdateBar ignores later blows on this unit until a revival creates a
    // new bar.
    RemoveBar(unit);
    OnUnitDie(unit);
}

void UnitTeamEntryAbstract::UnitReviveHandler(UnitView& unit) {
    // Death removed the bar, so a revival needs a new one, filled from the unit's stats at this
    // moment.
    CreateBar(unit, ProgressBarType::Default, UnitModelPointType::Bottom, false);
    OnUnitRevive(unit);
}

// Empty rather than pure, so ReleaseCurrentTeam can call it on an entry that fills no side of the
// targeting.
void UnitTeamEntryAbstract::TellTargeting(const UnitTeam*) {}

}  // namespace game::battle
