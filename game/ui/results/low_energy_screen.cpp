#include "game/ui/results/low_energy_screen.h"

#include <utility>

#include "engine/scene/field_reader.h"
#include "game/ui/results/result_screen_signals.h"
#include "libs/navigation/stack_navigator.h"

namespace game::ui {

void LowEnergyScreen::Construct(engine::signals::SignalBus& signalBus, economy::ICurrencyService* currencies,
                                economy::GameProgressService* progress, ResultScreensAutoClose* autoClose) {
    _signalBus = &signalBus;
    _currencies = currencies;
    _progress = progress;
    _autoClose = autoClose;
}

void LowEnergyScreen::OnAppear(quillfern::navigation::Completion onComplete) {
    StackScreen::OnAppear(std::move(onComplete));
    _shown = true;
    if (_exitButton) _exitConnection = _exitButton->ConnectClick([this] { Exit(); });
    signals::NoEnergySignal signal;
    signal.show = true;
    if (_progress) {
        signal.level = _progress->GetActualLevel();
        signal.wave = _progress->GetActualStageByLevel();
    }
    if (_signalBus) _signalBus->Fire(signal);
}

void LowEnergyScreen::OnDisappear(quillfern::navigation::Completion onComplete) {
    StackScreen::OnDisappear(std::move(onComplete));
    _exitConnection.Reset();
    _shown = false;
}

void LowEnergyScreen::Update(float) {
    if (_shown && _autoClose && _autoClose->enabled && EnergyPaysASpin()) Exit();
}

bool LowEnergyScreen::EnergyPaysASpin() const {
    if (!_currencies) return true;
    const std::int32_t price = _autoClose && _autoClose->spinPrice ? _autoClose->spinPrice() : 1;
    return _currencies->Energy() >= price;
}

void LowEnergyScreen::Exit() {
    auto* navigator = Navigator();
    if (!navigator || navigator->Current() != this) return;
    navigator->Pop();
    signals::NoEnergySignal signal;
    signal.close = true;
    if (_progress) {
        signal.level = _progress->GetActualLevel();
        signal.wave = _progress->GetActualStageByLevel();
    }
    if (_signalBus) _signalBus->Fire(signal);
}

void LowEnergyScreen::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadRef("exitButton", _exitButton);
    StackScreen::FromJson(fields);
}

}  // namespace game::ui
