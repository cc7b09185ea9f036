#pragma once
#include "engine/di/inject.h"
#include "engine/input/input_action.h"
#include "engine/render/text_label.h"
#include "engine/signals/connection.h"
#include "engine/signals/signal_bus.h"
#include "engine/tasks/task.h"
#include "game/balance/game_balance_service.h"
#include "game/economy/game_progress_service.h"
#include "game/economy/i_currency_service.h"
#include "game/ui/button.h"
#include "game/ui/results/i_rewarded_ads.h"
#include "game/ui/results/result_screens_auto_close.h"
#include "libs/navigation/stack_screen.h"

namespace game::ui {

// Shown when a spin cannot be paid: wait for the refill, or watch a rewarded ad for energy now.
//
//   shown  -> "+{rewarded refill}", NoEnergySignal{show}
//   exit   -> pop, NoEnergySignal{close}
//   refill -> the ad; watched to the end: + the rewarded refill in energy. Either way then
//             NoEnergySignal{use} and pop. Until the ad answers, further presses do nothing.
//   hidden -> both listeners off
// Unattended (the simulator, --auto-play) it exits as soon as the energy pays a spin again.
class LowEnergyScreen final : public quillfern::navigation::StackScreen {
public:
    // Space and Enter reach the modal before anything under it.
    static constexpr int kKeyPriority = 30;

    using ConstructInject =
        engine::di::Inject<engine::signals::SignalBus&, IRewardedAds*, economy::ICurrencyService*,
                           balance::GameBalanceService*, economy::GameProgressService*, ResultScreensAutoClose*,
                           engine::input::InputActions*>;
    void Construct(engine::signals::SignalBus& signalBus, IRewardedAds* ads, economy::ICurrencyService* currencies,
                   balance::GameBalanceService* balance, economy::GameProgressService* progress,
                   ResultScreensAutoClose* autoClose, engine::input::InputActions* actions = nullptr);

    void OnAppear(quillfern::navigation::Completion onComplete) override;
    void OnDisappear(quillfern::navigation::Completion onComplete) override;
    void Update(float deltaTime) override;
    // Escape is the exit button (held back while the ad shows).
    bool OnBack() override;

    const std::string& EnergyAmountText() const { return _energyAmount; }
    bool IsRefilling() const { return _refilling; }

    // energyAmountText (a label), exitButton, refillButton.
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    void Exit();
    void Refill();
    engine::tasks::Task<void> RefillByAd();
    bool EnergyPaysASpin() const;
    void Fire(bool show, bool use, bool close);

    engine::signals::SignalBus* _signalBus = nullptr;
    IRewardedAds* _ads = nullptr;
    economy::ICurrencyService* _currencies = nullptr;
    balance::GameBalanceService* _balance = nullptr;
    economy::GameProgressService* _progress = nullptr;
    const ResultScreensAutoClose* _autoClose = nullptr;
    engine::input::InputActions* _actions = nullptr;
    engine::render::TextLabel* _energyAmountText = nullptr;
    Button* _exitButton = nullptr;
    Button* _refillButton = nullptr;
    std::string _energyAmount;
    bool _shown = false;
    bool _refilling = false;
    engine::signals::Connection _exitConnection;
    engine::signals::Connection _refillConnection;
    engine::signals::Connection _keys;
    // Last: an ad still showing when the screen goes must not resume into it.
    engine::tasks::TaskScope _tasks;
};

}  // namespace game::ui
