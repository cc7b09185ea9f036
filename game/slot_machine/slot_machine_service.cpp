/*
 * Carries a spin from the click to its result and keeps the bet, the auto-spin flag and the refill
 * label. Spin clicks only fire signals; the spin itself is JustSpin, a coroutine that draws a
 * combination with the controller made by Setup, waits for the view's reels and then hands out
 * abilities and currency. Initialize must run before the buttons respond, and Setup before a spin
 * can draw. The bet is shared: Bet_Handler moves it and JustSpin takes its price from it.
 */
#include "game/slot_machine/slot_machine_service.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "engine/log/log.h"
#include "game/economy/rewards/reward_constants.h"
#include "game/economy/currency_signals.h"
#include "game/slot_machine/log_texts.h"
#include "game/slot_machine/slot_machine_signals.h"

namespace game::slot_machine {

using ui::MainMenuButtonType;

SlotMachineService::SlotMachineService(const SlotMachineConfig& config, ISlotMachineView& view,
                                       const SMControllerFactory& factory, ui::IMainMenuScreen& mainMenuScreen,
                                       const economy::GameProgressService& gameProgressService,
                                       economy::ICurrencyService& currencyService,
                                       const balance::GameBalanceService& balanceService,
                                       engine::signals::SignalBus& signalBus,
                                       const economy::IRewardsService* rewardsService)
    : _config(config),
      _slotMachineView(view),
      _smControllerFactory(factory),
      _mainMenuScreen(mainMenuScreen),
      _gameProgressService(gameProgressService),
      _currencyService(currencyService),
      _signalBus(signalBus),
      _rewardsService(rewardsService),
      _fullEnergyAmount(balanceService.GetFullEnergyAmount()),
      _refillEnergyAmount(balanceService.GetRefillEnergyAmount()) {
    _currencyChange = _signalBus.Connect<signals::CurrencyValueChangeSignal>(
        [this](const signals::CurrencyValueChangeSignal& s) { OnCurrencyValueChange(s.Type, s.Amount); });
    // A refill timer may already be running when the service is built; without this look the label
    // would wait for the next energy change.
    LookForRefill();
}

SlotMachineService::~SlotMachineService() { Dispose(); }

// The destructor calls this too, so it must bear running twice. The timer belongs to the rewards
// service and is let go here without being stopped.
void SlotMachineService::Dispose() {
    _currencyChange.Reset();
    _buttonConnections.clear();
    DetachLabel();
    _energyReceivedTimer.reset();
}

void SlotMachineService::Initialize() {
    // Wiring a second time would connect each button twice and run its handler twice per click.
    if (!_isInitialize) {
        _isInitialize = true;
        WireButtons();
    }
    // This balance is the mark Bet_Handler compares with: energy above it makes that handler work
    // out the affordable bets again.
    _startEnergyValue = _currencyService.Energy();
    RecomputeMultipliers();
}

void SlotMachineService::WireButtons() {
    auto missing = [](std::string_view which) { engine::log::Warning(log_texts::kMissingButton, which); };
    if (auto* bet = _slotMachineView.BetButton()) {
        _buttonConnections.push_back(bet->ConnectClick([this] { Bet_Handler(); }));
    } else {
        missing("bet");
    }
    if (auto* spin = _slotMachineView.SpinButton()) {
        _buttonConnections.push_back(spin->ConnectClick([this] { Spin_Handler(); }));
    } else {
        missing("spin");
    }
    if (auto* autoSpin = _slotMachineView.EnableAutoSpinButton()) {
        _buttonConnections.push_back(autoSpin->ConnectHold([this] { EnableAutoSpin(); }));
        autoSpin->SetMaxHoltTime(_config.spinHoldTimeToAuto);
    } else {
        missing("auto-spin");
    }
    if (auto* stop = _slotMachineView.DisableAutoSpinButton()) {
        _buttonConnections.push_back(stop->ConnectPress([this] { DisableAutoSpin(); }));
    } else {
        missing("stop auto-spin");
    }
}

void SlotMachineService::Setup(ISlotMachineTeam& team) {
    _team = &team;
    _smController = _smControllerFactory.Create();
    _smController->Setup(team);
}

void SlotMachineService::SetRowActivities(int rowIndex, std::span<const SMActivity> slotActivities) {
    _slotMachineView.SetRowActivities(rowIndex, slotActivities);
}

// The refund does not depend on a team, so a spin tried before Setup still gives its price back.
// Setting the entries to None with a combo of 1 and a multiplier of 1 keeps an earlier spin's
// result from being used again.
void SlotMachineService::GiveUpSpin(std::string_view reason, std::int32_t price) {
    engine::log::Error(log_texts::kSpinFailed, reason, price);
    if (price > 0) _currencyService.Add(model::CurrencyType::Energy, price);
    if (!_team) return;
    for (std::size_t i = 0; i < _team->UnitsCount(); ++i) {
        combat::AbilityEntry& entry = _team->Unit(i).AbilityEntry();
        entry.SetNextAbility(combat::AbilityID::None);
        entry.SetComboValue(1);
        entry.SetComboMultiplier(1);
    }
}

engine::tasks::Task<void> SlotMachineService::JustSpin() {
    // The player team paid this before the spin began.
    const std::int32_t price = ResultRollPrice();
    if (!_smController) {
        GiveUpSpin(log_texts::kNotSetUp, price);
        co_return;
    }
    ActivityList combination;
    try {
        combination = _smController->GenerateCombination();
    } catch (const std::exception& e) {
        GiveUpSpin(e.what(), price);
        co_return;
    }

    // The coroutine's own weak handle on a flag the service owns. It expires with the service, so
    // the check after the wait must come before any member is touched.
    std::weak_ptr<bool> alive = _alive;
    std::exception_ptr reelsFailure;
    try {
        co_await _slotMachineView.Spin(combination);
    } catch (...) {
        // The failure is only stored here, so that OnReelsStopped still fires and the abilities
        // are still set when the reels break; the outcome was drawn before they turned.
        reelsFailure = std::current_exception();
    }
    if (alive.expired()) co_return;
    OnReelsStopped();
    if (reelsFailure) {
        try {
            std::rethrow_exception(reelsFailure);
        } catch (const std::exception& e) {
            engine::log::Error(log_texts::kReelsFailed, e.what());
        } catch (...) {
            engine::log::Error(log_texts::kReelsFailed, "unknown failure");
        }
    }

    try {
        // Abilities go first, since their failure voids the whole spin with a refund and must skip
        // the payout.
        _smController->SetupAbilities(combination);
    } catch (const std::exception& e) {
        GiveUpSpin(e.what(), price);
        co_return;
    }
    try {
        _smController->SetupCurrencies(combination);
    } catch (const std::exception& e) {
        // The units' abilities stand; only the payout is lost.
        engine::log::Error(log_texts::kPayoutFailed, e.what());
    }
}

void SlotMachineService::Activate() {
    // The flag starts out true, so a first Activate with no Deactivate before it returns here and
    // touches no button.
    if (_isActive) return;
    _isActive = true;
    if (auto* bet = _slotMachineView.BetButton()) bet->Activated();
    _mainMenuScreen.ActivatedAllButton({MainMenuButtonType::BattleTab});
}

void SlotMachineService::Deactivate() {
    if (!_isActive) return;
    _isActive = false;
    if (auto* bet = _slotMachineView.BetButton()) bet->Deactivated();
    _mainMenuScreen.DeactivatedAllButton({MainMenuButtonType::BattleTab});
}

void SlotMachineService::Reset() {
    if (auto* bet = _slotMachineView.BetButton()) bet->Activated();
    if (auto* spin = _slotMachineView.SpinButton()) spin->Activated();
    _mainMenuScreen.ResetAllButton({MainMenuButtonType::BattleTab});
}

void SlotMachineService::EnableAutoSpin() {
    // Set ahead of the signals so that a listener asking IsAutoSpin already sees it on.
    // SpinButtonSignal then asks for the first spin without another click.
    _isAutoSpin = true;
    signals::SpinAnalyticSignal analytic;
    analytic.autoSpinEnabled = true;
    analytic.level = _gameProgressService.GetActualLevel();
    analytic.wave = _gameProgressService.GetActualStageByLevel();
    _signalBus.Fire(analytic);
    _signalBus.Fire(signals::SpinButtonSignal{});
    if (auto* autoSpin = _slotMachineView.EnableAutoSpinButton()) autoSpin->Deactivated();
    if (auto* stop = _slotMachineView.DisableAutoSpinButton()) stop->SetActive(true);
}

void SlotMachineService::DisableAutoSpin() {
    _isAutoSpin = false;
    if (auto* autoSpin = _slotMachineView.EnableAutoSpinButton()) autoSpin->Activated();
    if (auto* stop = _slotMachineView.DisableAutoSpinButton()) stop->SetActive(false);
    signals::SpinAnalyticSignal analytic;
    analytic.autoSpinDisabled = true;
    analytic.level = _gameProgressService.GetActualLevel();
    analytic.levesCompleted = _gameProgressService.GetCurrentLevel();
    analytic.wave = _gameProgressService.GetActualStageByLevel();
    analytic.wavesCompleted = _gameProgressService.Stage();
    _signalBus.Fire(analytic);
}

void SlotMachineService::Spin_Handler() {
    signals::SpinAnalyticSignal analytic;
    analytic.level = _gameProgressService.GetActualLevel();
    analytic.wave = _gameProgressService.GetActualStageByLevel();
    _signalBus.Fire(analytic);
    _signalBus.Fire(signals::SpinButtonSignal{});
}

void SlotMachineService::RecomputeMultipliers() {
    const std::int32_t energy = _currencyService.Energy();
    _actualMultipliers.clear();
    // The comparison is strict: with thresholds 0, 10 and 20 and an energy of 10 only the first
    // level counts, and 11 adds the second. With an energy of 0 none of the three does.
    for (const SpinMultiplier& level : _config.spinMultiplierBlock)
        if (level.energy < energy) _actualMultipliers.push_back(level.spinMultiplier);
}

bool SlotMachineService::IsAffordable(std::int32_t multiplier) const {
    return std::find(_actualMultipliers.begin(), _actualMultipliers.end(), multiplier) != _actualMultipliers.end();
}

void SlotMachineService::FireBetChange() { _signalBus.Fire(signals::BetChangeSignal{_currentMultiplier}); }

// Say the block is x1, x2, x5 with a maximum of 5, and only the first two are affordable: the
// first click gives x2, the next tries x5, fails the test and ends at x1 again.
void SlotMachineService::Bet_Handler() {
    const auto& block = _config.spinMultiplierBlock;
    const std::int32_t energy = _currencyService.Energy();
    if (energy == 0 || energy > _startEnergyValue) RecomputeMultipliers();
    if (block.empty()) {
        engine::log::Error(log_texts::kEmptyBetBlock, _currentMultiplier);
        return;
    }
    if (_currentMultiplier < _config.spinMaxMultiplier) {
        ++_multiplierCounter;
        if (static_cast<std::size_t>(_multiplierCounter) >= block.size()) {
            engine::log::Error(log_texts::kBetPastBlock, _multiplierCounter, block.size());
        } else {
            // The new value is stored before it is tested; a refused one is overwritten below
            // before BetChangeSignal goes out, so listeners never hear of it.
            _currentMultiplier = block[static_cast<std::size_t>(_multiplierCounter)].spinMultiplier;
            if (IsAffordable(_currentMultiplier)) {
                FireBetChange();
                return;
            }
        }
    }
    _multiplierCounter = 0;
    // The first level is taken without an affordability test, so a bet is set even with no energy.
    _currentMultiplier = block.front().spinMultiplier;
    FireBetChange();
}

void SlotMachineService::OnCurrencyValueChange(model::CurrencyType type, std::int32_t amount) {
    if (type != model::CurrencyType::Energy) return;
    _energyAmount = amount;
    if (_energyAmount < _fullEnergyAmount) {
        LookForRefill();
    } else {
        _slotMachineView.SetEnergyReceivedTimerText("FULL");
    }
}

void SlotMachineService::LookForRefill() {
    if (!_rewardsService) return;
    std::shared_ptr<common::ITimer> timer =
        _rewardsService->GetTimer(economy::RewardConstants::DeferredCurrencyRewardId(model::CurrencyType::Energy));
    if (!timer) return;
    std::shared_ptr<common::ITimer> tracked = _energyReceivedTimer.lock();
    // An energy change can bring the same timer again; going on would stop the very timer the
    // label follows.
    if (timer == tracked) return;
    // Detached before the old timer is stopped, so that its stop callback no longer reaches this
    // label.
    DetachLabel();
    if (tracked) tracked->Stop();
    _energyReceivedTimer = timer;
    if (timer->RemainingTime().count() <= 0) return;
    // The callbacks are handed the timer, so nothing here holds it.
    _timerTick = timer->OnTimerTickCallback().Connect([this](common::ITimer& t) { UpdateLabel(t); });
    _timerFinish = timer->OnTimerFinishCallback().Connect([this] { DetachLabel(); });
    _timerStop = timer->OnTimerStopCallback().Connect([this](common::ITimer&) { DetachLabel(); });
}

void SlotMachineService::DetachLabel() {
    _timerTick.Reset();
    _timerFinish.Reset();
    _timerStop.Reset();
}

void SlotMachineService::UpdateLabel(const common::ITimer& timer) {
    // The timer may still tick once energy is full; without this line a tick would write over
    // FULL.
    if (_energyAmount >= _fullEnergyAmount) return;
    _slotMachineView.SetEnergyReceivedTimerText(RefillText(_refillEnergyAmount, timer.RemainingTime()));
}

std::string SlotMachineService::RefillText(std::int32_t refillAmount, std::chrono::milliseconds remaining) {
    // Instants are UTC milliseconds, so a clock change of the device's zone moves nothing.
    const std::int64_t seconds = remaining.count() > 0 ? remaining.count() / 1000 : 0;
    // For 3,725,000 ms there are 3725 seconds: of the 62 whole minutes the modulo leaves 2, and 5
    // seconds remain, giving 02:05.
    return fmt::format("{} SPIN IN {:02}:{:02}", refillAmount, (seconds / 60) % 60, seconds % 60);
}

}  // namespace game::slot_machine
