/*
 * Runs the player's side: it fields the team, takes energy for a spin, and turns the slot
 * machine's result into abilities used in combo order. Signals reach it for the spin button and
 * for roster changes, which respawn the team in place. A turn goes from TryImplementBattle or the
 * button through TrySpin and TryReduceEnergy to Turn, with the IsImplement flag keeping a second
 * one from starting. Health changes are saved as fractions, which SpawnTeam applies to the next
 * team.
 */
#include "game/battle/team/player_team_entry.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include <fmt/format.h>

#include "engine/tasks/when_all.h"
#include "game/battle/team/targeting_service.h"
#include "game/battle/team/unit_team.h"
#include "game/economy/economy_signals.h"
#include "game/slot_machine/slot_machine_signals.h"
#include "game/ui/feedback/effect_display_service.h"

namespace game::battle {

namespace {

constexpr std::string_view kComboText = "COMBO x{0}";
constexpr float kComboFontSize = 42.0f;

std::optional<combat::ElementType> NextElement(UnitView& unit) {
    const combat::AbilityAbstract* next = unit.Abilities().NextAbility();
    if (next == nullptr) return std::nullopt;
    return next->Asset().Element();
}

// The active units, highest combo first (ties keep team order), in groups of one element each;
// a unit without a next ability is a group of its own. Groups come in the order of their first unit.
std::vector<std::vector<UnitView*>> GroupByComboAndElement(std::vector<UnitView*> units) {
    // Say A has combo 1 and element x, B 3 and y, C 2 and x, D 3 and no ability. The order becomes
    // B, D, C, A and the groups {B}, {D}, {C, A}: A acts with C despite its lower combo.
    std::stable_sort(units.begin(), units.end(), [](UnitView* a, UnitView* b) {
        return a->Abilities().ComboValue() > b->Abilities().ComboValue();
    });
    std::vector<std::vector<UnitView*>> groups;
    std::vector<std::optional<combat::ElementType>> keys;
    for (UnitView* unit : units) {
        const auto element = NextElement(*unit);
        // keys[i] is the element of groups[i]. A missing element is never searched for, because
        // two empty optionals compare equal and would put units without an ability together.
        auto it = element ? std::find(keys.begin(), keys.end(), element) : keys.end();
        if (it == keys.end()) {
            keys.push_back(element);
            groups.push_back({unit});
        } else {
            groups[static_cast<std::size_t>(it - keys.begin())].push_back(unit);
        }
    }
    return groups;
}

}  // namespace

PlayerTeamEntry::PlayerTeamEntry(economy::ITeamService& teamService, TargetingService& targetingService,
                                 ui::feedback::ProgressBarService& progressBarService,
                                 ui::feedback::EffectDisplayService& effectDisplayService,
                                 economy::GameProgressService& gameProgressService,
                                 IPlayerSlotMachine& slotMachineService, economy::ICurrencyService& currencyService,
                                 ICameraService* cameraService, engine::signals::SignalBus& signalBus,
                                 engine::tasks::Scheduler& tasks, PlayerTurnHooks hooks)
    : UnitTeamEntryAbstract(teamService, targetingService, progressBarService, effectDisplayService),
      _gameProgressService(gameProgressService),
      _slotMachineService(slotMachineService),
      _currencyService(currencyService),
      _cameraService(cameraService),
      _signalBus(signalBus),
      _tasks(tasks),
      _hooks(std::move(hooks)) {
    // Each signal is connected only when the bus declares it, so the entry also works on a bus
    // that lacks some of them.
    if (_signalBus.IsDeclared<signals::SpinButtonSignal>())
        _signals.push_back(_signalBus.Connect<signals::SpinButtonSignal>([this](const auto&) { TrySpin(); }));
    if (_signalBus.IsDeclared<Signals::ActiveUnitTeamChangedSignal>())
        _signals.push_back(_signalBus.Connect<Signals::ActiveUnitTeamChangedSignal>(
            [this](const auto&) { SpawnTeam(CurrentPosition()); }));
    if (_signalBus.IsDeclared<Signals::UnitDataUpdateSignal>())
        _signals.push_back(_signalBus.Connect<Signals::UnitDataUpdateSignal>([this](const auto& update) {
            // Cards change nothing the field shows.
            if (update.updateType != Signals::UnitDataUpdateSignal::UnitDataUpdateType::Card)
                SpawnTeam(CurrentPosition());
        }));
}

PlayerTeamEntry::~PlayerTeamEntry() {
    // Signals go first, so that none can start a turn or spawn a team during teardown; then the
    // running turn is cancelled, before its team is released.
    _signals.clear();
    _turns.CancelAll();
    ReleaseCurrentTeam();
}

void PlayerTeamEntry::Initialize() { _slotMachineService.Initialize(); }

engine::scene::Vec3 PlayerTeamEntry::CurrentPosition() const {
    const UnitTeam* team = CurrentUnitTeam();
    if (team == nullptr || team->CurrentFormation() == nullptr) return engine::scene::Vec3::Zero();
    return team->CurrentFormation()->Position();
}

void PlayerTeamEntry::SpawnTeam(const engine::scene::Vec3& position) {
    // The base call makes the current team, which the steps below read back; they are skipped when
    // there is none.
    UnitTeamEntryAbstract::SpawnTeam(position);
    UnitTeam* team = CurrentUnitTeam();
    if (team == nullptr) return;
    // Subscribed already: each restored fraction is stored again, shown and drawn as damage.
    ApplyHealthFractions(_gameProgressService.PlayerUnitsHealthPointsModifiers());
    // A restored fraction can leave a unit dead, and a dead unit shows no bar.
    for (UnitView* unit : team->Units())
        if (!unit->IsAlive()) RemoveBar(*unit);
    if (_cameraService != nullptr) {
        engine::render::VirtualCamera& camera = _cameraService->VCamera();
        camera.SetFollow(team->TrackingPoint());
        camera.SetLookAt(team->TrackingPoint());
    }
    // The slot machine and targeting are handed this very team, so both must be told again on each
    // spawn.
    _slotMachineService.Setup(*team);
    TellTargeting(team);
}

void PlayerTeamEntry::TellTargeting(const UnitTeam* team) {
    if (_targetingService) _targetingService->SetPlayerTeam(team);
}

bool PlayerTeamEntry::TryImplementBattle() {
    if (IsImplement()) return false;
    // With auto spin the turn is tried at once; otherwise the machine is activated and the turn
    // waits for SpinButtonSignal. The result is true in both cases, even when TrySpin finds too
    // little energy.
    if (_slotMachineService.IsAutoSpin()) {
        TrySpin();
    } else {
        _slotMachineService.Activate();
    }
    return true;
}

void PlayerTeamEntry::TrySpin() {
    // The button signal may come at any moment. Testing here, before energy is taken, means an
    // ignored press costs nothing.
    if (!IsBattle() || IsImplement()) return;
    if (TryReduceEnergy()) {
        _turns.Run(Turn());
        if (_hooks.saveTutorialPart) _hooks.saveTutorialPart(ui::TutorialType::Spin, 1);
        return;
    }
    // With auto spin left on, the next TryImplementBattle would try to pay again instead of
    // waiting for the button.
    if (_slotMachineService.IsAutoSpin()) _slotMachineService.DisableAutoSpin();
    _slotMachineService.Reset();
}

bool PlayerTeamEntry::TryReduceEnergy() {
    const std::int32_t price = _slotMachineService.ResultRollPrice();
    // The exact price is enough: 5 energy pays a price of 5 and leaves 0, while 4 is refused and
    // nothing is taken.
    if (_currencyService.Energy() >= price) {
        _currencyService.Reduce(model::CurrencyType::Energy, price);
        return true;
    }
    if (_hooks.showLowEnergyScreen) _hooks.showLowEnergyScreen();
    signals::SpinAnalyticSignal signal;
    signal.noEnergy = true;
    signal.level = _gameProgressService.GetActualLevel();
    signal.wave = _gameProgressService.GetActualStageByLevel();
    if (_signalBus.IsDeclared<signals::SpinAnalyticSignal>()) _signalBus.Fire(signal);
    return false;
}

engine::tasks::Task<void> PlayerTeamEntry::Turn() {
    // Set before the first await, as the spin takes time and another press during it would
    // otherwise pay and start a second turn.
    SetIsImplement(true);
    try {
        _slotMachineService.Deactivate();
        // Starts a new record of used targets, which the groups below then share.
        if (_targetingService) _targetingService->Reset();
        // Grouping needs the abilities and combo values that the spin leaves on the units, so it
        // must wait for the end of the spin.
        co_await _slotMachineService.JustSpin();

        // Fetched after the spin, so a team swapped in while it ran is the one that acts. The
        // shared pointer holds it until the turn ends.
        const std::shared_ptr<UnitTeam> team = CurrentTeamPtr();
        std::vector<engine::tasks::Task<void>> groups;
        if (team) {
            const float comboDelay = _hooks.comboDelay ? _hooks.comboDelay() : 0.0f;
            for (std::vector<UnitView*>& group : GroupByComboAndElement(team->ActiveUnits())) {
                for (UnitView* unit : group) {
                    const int combo = unit->Abilities().ComboValue();
                    // Only a combo of 2 or more is announced: 3 shows "COMBO x3" and 1 shows
                    // nothing. A unit without a next ability has no element, so its text falls
                    // back to Earth.
                    if (combo < 2 || !_effectDisplayService) continue;
                    _effectDisplayService->Show(fmt::format(fmt::runtime(kComboText), combo), kComboFontSize,
                                                unit->GetPoint(UnitModelPointType::Top),
                                                NextElement(*unit).value_or(combat::ElementType::Earth));
                }
                // Asked group by group, so later groups prefer enemies that earlier ones were not
                // given. It must come before the group is moved away on the next statement.
                auto targets = _targetingService ? _targetingService->GetOppositeTeamTargets(group)
                                                 : UnitTeam::TeamTargets{};
                groups.push_back(team->UseAbilities(std::move(group), std::move(targets)));
                // The delay follows the last group too: three groups at 0.5 seconds add 1.5
                // seconds of delay before OnBattleStart.
                co_await _tasks.DelaySeconds(comboDelay);
            }
        }
        OnBattleStart();
        // The turn ends only when the abilities of all groups have finished, not just those of the
        // last one.
        co_await engine::tasks::WhenAll(std::move(groups));
    } catch (...) {
        // A failed turn must free the flag as well, or TrySpin would ignore later presses;
        // OnBattleFinish is then skipped.
        SetIsImplement(false);
        throw;
    }
    // Cleared before OnBattleFinish, so that whatever reacts to the finish can already start
    // another turn.
    SetIsImplement(false);
    OnBattleFinish();
}

void PlayerTeamEntry::StoreFraction(UnitView& unit) {
    const UnitTeam* team = CurrentUnitTeam();
    if (team == nullptr) return;
    const int index = team->GetUnitIndex(&unit);
    // The fraction is saved under the unit's place in the team; a unit outside the current team
    // has none and is skipped.
    if (index >= 0) _gameProgressService.SetPlayerUnitHealthPointsModifier(index, HealthFraction(unit));
}

void PlayerTeamEntry::UnitHealHandler(UnitView& unit, float amount) {
    StoreFraction(unit);
    UnitTeamEntryAbstract::UnitHealHandler(unit, amount);
}

void PlayerTeamEntry::UnitDamageHandler(UnitView& unit, float amount) {
    StoreFraction(unit);
    UnitTeamEntryAbstract::UnitDamageHandler(unit, amount);
}

void PlayerTeamEntry::UnitDieHandler(UnitView& unit) {
    // When the last unit falls, auto spin stops and both sides' fractions return to 1, so the next
    // teams spawned start at full health. This comes before the base handler, so anything that
    // handler sets off already reads the reset values.
    if (!HasAliveTeam()) {
        _slotMachineService.DisableAutoSpin();
        _gameProgressService.SetAllPlayerUnitHealthPointsModifier(1);
        _gameProgressService.SetAllEnemyUnitHealthPointsModifier(1);
    }
    UnitTeamEntryAbstract::UnitDieHandler(unit);
}

}  // namespace game::battle
