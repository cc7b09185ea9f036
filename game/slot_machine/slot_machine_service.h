#pragma once
#include <cstdint>
#include <memory>
#include <chrono>
#include <span>
#include <string>
#include <vector>

#include "engine/di/inject.h"
#include "engine/di/lifecycle.h"
#include "engine/signals/callback.h"
#include "engine/signals/connection.h"
#include "engine/signals/signal_bus.h"
#include "engine/tasks/task.h"
#include "game/balance/game_balance_service.h"
#include "game/common/i_timer.h"
#include "game/economy/game_progress_service.h"
#include "game/economy/i_currency_service.h"
#include "game/economy/rewards/i_rewards_service.h"
#include "game/slot_machine/i_slot_machine_service.h"
#include "game/slot_machine/i_slot_machine_view.h"
#include "game/slot_machine/slot_machine_config.h"
#include "game/slot_machine/sm_controller_factory.h"
#include "game/ui/i_main_menu_screen.h"

namespace game::slot_machine {

// Everything about the machine but the choice of symbols: the bet, the buttons, auto-spin, the
// ready/busy state of the machine and of the main menu, the refill label, and one spin.
//
//   ready (Activate) --spin click / auto-spin--> the player team pays ResultRollPrice
//     --> busy (Deactivate) --> JustSpin: draw, reels, abilities, currency --> units act --> ready
//
// The bet walks up the block one level per click while the next level is affordable (the player
// holds strictly more energy than its threshold) and the maximum is not reached; otherwise it
// falls back to the first level. A spin never fails: one that cannot set the units' abilities
// refunds its price and leaves every unit without an action.
//
// The refill label under the machine counts down the energy refill's timer ("5 SPIN IN 09:41")
// while energy is below full, and reads "FULL" from the moment it is full; ticks of an old timer
// change nothing then. The label holds its timer weakly and lets go of it when it finishes, stops
// or the service is disposed.
class SlotMachineService final : public ISlotMachineService, public engine::di::IDisposable {
public:
    using Inject = engine::di::Inject<SlotMachineConfig&, ISlotMachineView&, SMControllerFactory&, ui::IMainMenuScreen&,
                                      economy::GameProgressService&, economy::ICurrencyService&,
                                      balance::GameBalanceService&, engine::signals::SignalBus&,
                                      economy::IRewardsService*>;
    using Interfaces = engine::di::Interfaces<ISlotMachineService>;

    SlotMachineService(const SlotMachineConfig& config, ISlotMachineView& view, const SMControllerFactory& factory,
                       ui::IMainMenuScreen& mainMenuScreen, const economy::GameProgressService& gameProgressService,
                       economy::ICurrencyService& currencyService, const balance::GameBalanceService& balanceService,
                       engine::signals::SignalBus& signalBus, const economy::IRewardsService* rewardsService = nullptr);
    ~SlotMachineService() override;
    SlotMachineService(const SlotMachineService&) = delete;
    SlotMachineService& operator=(const SlotMachineService&) = delete;

    // Per battle: the buttons are wired the first time; every time the energy balance is taken
    // as the start value and the affordable bets are worked out again.
    void Initialize();
    // Per spawn of the player team: a new combination controller for it.
    void Setup(ISlotMachineTeam& team);
    // One spin: the combination, the reels, then the abilities and the currency. Never throws.
    engine::tasks::Task<void> JustSpin();
    void SetRowActivities(int rowIndex, std::span<const SMActivity> slotActivities) override;

    void Activate();
    void Deactivate();
    // The bet and spin buttons back on and the menu buttons back to their last states, without
    // changing IsActive.
    void Reset();
    void EnableAutoSpin();
    void DisableAutoSpin();

    bool IsInitialize() const { return _isInitialize; }
    bool IsActive() const { return _isActive; }
    bool IsAutoSpin() const { return _isAutoSpin; }
    const SlotMachineConfig& Config() const { return _config; }
    std::int32_t CurrentMultiplier() const override { return _currentMultiplier; }
    std::int32_t MultiplierCounter() const { return _multiplierCounter; }
    // spinEnergyPrice x the bet.
    std::int32_t ResultRollPrice() const { return _config.spinEnergyPrice * _currentMultiplier; }
    const std::vector<std::int32_t>& ActualMultipliers() const { return _actualMultipliers; }

    // The button handlers.
    void Bet_Handler();
    void Spin_Handler();

    // The refill text for a remaining time: minutes and seconds of the hour ("mm:ss", the hours
    // dropped), "00:00" once the end has passed.
    static std::string RefillText(std::int32_t refillAmount, std::chrono::milliseconds remaining);
    // The refill timer the label follows; null when none is or it is gone.
    std::shared_ptr<common::ITimer> EnergyReceivedTimer() const { return _energyReceivedTimer.lock(); }

    // Unsubscribes from the bus, the buttons and the refill timer.
    void Dispose() override;

    // Once per spin, when the reels have come to rest (before the units are given their
    // abilities): the sound of the stop hangs on it.
    engine::signals::Callback<> OnReelsStopped;

private:
    void RecomputeMultipliers();
    bool IsAffordable(std::int32_t multiplier) const;
    void FireBetChange();
    void WireButtons();
    // A spin that cannot go on: the price back, and no unit acts.
    void GiveUpSpin(std::string_view reason, std::int32_t price);
    void OnCurrencyValueChange(model::CurrencyType type, std::int32_t amount);
    void LookForRefill();
    void UpdateLabel(const common::ITimer& timer);
    void DetachLabel();

    const SlotMachineConfig& _config;
    ISlotMachineView& _slotMachineView;
    const SMControllerFactory& _smControllerFactory;
    ui::IMainMenuScreen& _mainMenuScreen;
    const economy::GameProgressService& _gameProgressService;
    economy::ICurrencyService& _currencyService;
    engine::signals::SignalBus& _signalBus;
    const economy::IRewardsService* _rewardsService;

    std::unique_ptr<ISMController> _smController;
    ISlotMachineTeam* _team = nullptr;
    bool _isInitialize = false;
    bool _isActive = true;
    bool _isAutoSpin = false;
    std::int32_t _fullEnergyAmount = 0;
    std::int32_t _refillEnergyAmount = 0;
    std::int32_t _energyAmount = 0;
    std::int32_t _startEnergyValue = 0;
    std::vector<std::int32_t> _actualMultipliers;
    std::int32_t _currentMultiplier = 1;
    std::int32_t _multiplierCounter = 0;

    engine::signals::Connection _currencyChange;
    std::vector<engine::signals::Connection> _buttonConnections;
    // The refill timer is the rewards service's: the label neither keeps it alive nor outlives it.
    std::weak_ptr<common::ITimer> _energyReceivedTimer;
    engine::signals::Connection _timerTick, _timerFinish, _timerStop;
    // A spin still running when the service goes touches nothing of it afterwards.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game::slot_machine
