#pragma once
#include "engine/signals/connection.h"
#include "game/economy/currency_slider_panel.h"
#include "game/economy/i_currency_service.h"

namespace game::balance {
class GameBalanceService;
}

namespace game::economy {

// The energy bar: "35/50" with the bar's maximum at full energy. A change of energy shows the new
// balance at once (no counting) and the bar eases after it.
class EnergySliderPanel final : public CurrencySliderPanel {
public:
    EnergySliderPanel(engine::ui::SliderLogic& slider, float dumping, ICurrencyService& currencyService,
                      const balance::GameBalanceService& gameBalanceService);

private:
    void Show(std::int32_t value);

    const balance::GameBalanceService& _gameBalanceService;
    ICurrencyService& _currencyService;
    engine::signals::Connection _currencyConnection;
};

}  // namespace game::economy
