/*
 * Offers two ways out when energy runs short: leave, or watch an ad and receive energy. Construct
 * supplies the services before the screen appears; OnAppear then connects the buttons and the spin
 * key, and OnDisappear drops them. Exit and Refill share one guard, the refilling flag together
 * with being on top, so an ad in progress blocks both. Every stage reports itself through Fire,
 * which adds the player's level and wave when progress is known.
 */
#include "game/ui/results/low_energy_screen.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/log/log.h"
#include "engine/scene/field_reader.h"
#include "game/ui/results/log_texts.h"
#include "game/ui/results/result_screen_signals.h"
#include "libs/navigation/stack_navigator.h"

namespace game::ui {

void LowEnergyScreen::Construct(engine::signals::SignalBus& signalBus, IRewardedAds* ads,
                                economy::ICurrencyService* currencies, balance::GameBalanceService* balance,
                                economy::GameProgressService* progress, ResultScreensAutoClose* autoClose,
                                engine::input::InputActions* actions) {
    _actions = actions;
    _signalBus = &signalBus;
    _ads = ads;
    _currencies = currencies;
    _balance = balance;
    _progress = progress;
    _autoClose = autoClose;
}

void LowEnergyScreen::OnAppear(quillfern::navigation::Completion onComplete) {
    StackScreen::OnAppear(std::move(onComplete));
    _shown = true;
    _energyAmount = "+" + std::to_string(_balance ? _balance->GetRewardedRefillEnergyAmount() : 0);
    if (_energyAmountText) _energyAmountText->SetText(_energyAmount);
    // Assigning replaces an earlier subscription, so a screen shown again still acts once a press.
    if (_exitButton) _exitConnection = _exitButton->ConnectClick([this] { Exit(); });
    if (_refillButton) _refillConnection = _refillButton->ConnectClick([this] { Refill(); });
    // The spin key finds no reels to spin while this is up: an ad is only ever started by a click
    // on its button, never by a spin pressed once too often.
    if (_actions) {
        // While another screen covers this one the handler returns false, so it claims the spin
        // action only on top.
        _keys = _actions->Subscribe(kKeyPriority, [this](engine::input::InputAction action) {
            return action == engine::input::InputAction::Spin && IsOnTop();
        });
    }
    Fire(true, false, false);
}

void LowEnergyScreen::OnDisappear(quillfern::navigation::Completion onComplete) {
    StackScreen::OnDisappear(std::move(onComplete));
    _exitConnection.Reset();
    _refillConnection.Reset();
    _keys.Reset();
    _shown = false;
}

// Polled every frame for unattended runs; the refilling flag keeps it from leaving in the middle
// of an ad.
void LowEnergyScreen::Update(float) {
    if (_shown && !_refilling && _autoClose && _autoClose->enabled && EnergyPaysASpin()) Exit();
}

bool LowEnergyScreen::OnBack() {
    Exit();
    return true;
}

// Without a currency service this is true, so an unattended run cannot get stuck here. With a
// price of 5, 4 energy keeps the screen up and 5 closes it.
bool LowEnergyScreen::EnergyPaysASpin() const {
    if (!_currencies) return true;
    const std::int32_t price = _autoClose && _autoClose->spinPrice ? _autoClose->spinPrice() : 1;
    return _currencies->Energy() >= price;
}

void LowEnergyScreen::Exit() {
    if (_refilling || !IsOnTop()) return;
    Navigator()->Pop();
    Fire(false, false, true);
}

void LowEnergyScreen::Refill() {
    if (_refilling || !IsOnTop()) return;
    // Set before the task starts, so a second press cannot start another ad.
    _refilling = true;
    _tasks.Run(RefillByAd());
}

engine::tasks::Task<void> LowEnergyScreen::RefillByAd() {
    bool watched = false;
    try {
        if (_ads) watched = co_await _ads->TryShowRewarded();
    } catch (const std::exception& e) {
        // An ad that fails is one not watched: the screen still closes.
        engine::log::Error(results::log_texts::kRefillFailed, e.what());
    }
    // The amount is read from the balance again here, not parsed from the label. Without an ad
    // service the watched flag stays false and nothing is granted.
    if (watched && _currencies && _balance)
        _currencies->Add(model::CurrencyType::Energy, _balance->GetRewardedRefillEnergyAmount());
    // Cleared before the signal, so its listeners already see the refill as finished.
    _refilling = false;
    Fire(false, true, false);
    PopIfOnTop();
}

void LowEnergyScreen::Fire(bool show, bool use, bool close) {
    signals::NoEnergySignal signal;
    signal.show = show;
    signal.use = use;
    signal.close = close;
    if (_progress) {
        signal.level = _progress->GetActualLevel();
        signal.wave = _progress->GetActualStageByLevel();
    }
    if (_signalBus) _signalBus->Fire(signal);
}

void LowEnergyScreen::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadRef("energyAmountText", _energyAmountText);
    fields.ReadRef("exitButton", _exitButton);
    fields.ReadRef("refillButton", _refillButton);
    StackScreen::FromJson(fields);
}

}  // namespace game::ui
