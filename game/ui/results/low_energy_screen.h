#pragma once
#include "engine/di/inject.h"
#include "engine/signals/connection.h"
#include "engine/signals/signal_bus.h"
#include "game/economy/game_progress_service.h"
#include "game/economy/i_currency_service.h"
#include "game/ui/button.h"
#include "game/ui/results/result_screens_auto_close.h"
#include "libs/navigation/stack_screen.h"

namespace game::ui {

// Shown when a spin cannot be paid. Until advertisements arrive it only closes: the energy comes
// back with the refill timer.
//
//   shown -> NoEnergySignal{show}; exit clicked (or, unattended, once the energy pays a spin)
//   -> pop, NoEnergySignal{close}
class LowEnergyScreen final : public quillfern::navigation::StackScreen {
public:
    using ConstructInject = engine::di::Inject<engine::signals::SignalBus&, economy::ICurrencyService*,
                                               economy::GameProgressService*, ResultScreensAutoClose*>;
    void Construct(engine::signals::SignalBus& signalBus, economy::ICurrencyService* currencies,
                   economy::GameProgressService* progress, ResultScreensAutoClose* autoClose);

    void OnAppear(quillfern::navigation::Completion onComplete) override;
    void OnDisappear(quillfern::navigation::Completion onComplete) override;
    void Update(float deltaTime) override;

    // exitButton.
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    void Exit();
    bool EnergyPaysASpin() const;

    engine::signals::SignalBus* _signalBus = nullptr;
    economy::ICurrencyService* _currencies = nullptr;
    economy::GameProgressService* _progress = nullptr;
    const ResultScreensAutoClose* _autoClose = nullptr;
    Button* _exitButton = nullptr;
    bool _shown = false;
    engine::signals::Connection _exitConnection;
};

}  // namespace game::ui
