/*
 * Shows energy as a bar and as text against the full amount, refreshed whenever the currency
 * service reports an energy change.
 */
#include "game/economy/energy_slider_panel.h"

#include "game/balance/game_balance_service.h"

namespace game::economy {

using model::CurrencyType;

EnergySliderPanel::EnergySliderPanel(engine::ui::SliderLogic& slider, float dumping, ICurrencyService& currencyService,
                                     const balance::GameBalanceService& gameBalanceService)
    : CurrencySliderPanel(slider, dumping), _gameBalanceService(gameBalanceService), _currencyService(currencyService) {
    SetDisplayedCurrency(CurrencyType::Energy);
    Slider().SetRange(0, static_cast<float>(_gameBalanceService.GetFullEnergyAmount()));
    // The callback reports only later changes, so the first value is shown by hand.
    Show(_currencyService.Energy());
    _currencyConnection = _currencyService.OnCurrencyValueChange().Connect([this](CurrencyType type) {
        if (type == CurrencyType::Energy) Show(_currencyService.Energy());
    });
}

// Sets only the bar's target, which Update eases towards. The text is not clamped: 60 of 50 reads
// "60/50".
void EnergySliderPanel::Show(std::int32_t value) {
    SetShownValue(value);
    SetValueText(std::to_string(value) + "/" + std::to_string(_gameBalanceService.GetFullEnergyAmount()));
}

}  // namespace game::economy
