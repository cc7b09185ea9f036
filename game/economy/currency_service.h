#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/di/inject.h"
#include "engine/signals/signal_bus.h"
#include "game/economy/currencies_default_values.h"
#include "game/economy/i_currency_service.h"
#include "game/persistence/abstract_data_container.h"

namespace game::balance {
class GameBalanceService;
}

namespace game::economy {

// The three balances, persisted under "Currencies" as {"Hard":0,"Soft":250,"Energy":40} in the
// order the balances were first known. Initialize (the container's) registers and loads them.
class CurrencyService final : public persistence::AbstractDataContainer, public ICurrencyService {
public:
    using Inject = engine::di::Inject<persistence::DataContainersEvent&, engine::signals::SignalBus&,
                                      CurrenciesDefaultValues&, balance::GameBalanceService*>;
    using Interfaces = engine::di::Interfaces<ICurrencyService>;

    // Without a balance service, a new player's energy is the designer default instead of full.
    CurrencyService(persistence::DataContainersEvent& events, engine::signals::SignalBus& signalBus,
                    const CurrenciesDefaultValues& currenciesDefaultValues,
                    const balance::GameBalanceService* gameBalanceService);

    std::string Key() const override { return "Currencies"; }
    std::string ToJson() const override;
    // Members by name or by number; an empty text is a new player. Unreadable text throws (the
    // registry keeps it aside and loads the defaults); a member that is no currency is skipped.
    void FromJson(const std::string& value) override;

    std::int32_t Hard() const override { return GetCurrency(model::CurrencyType::Hard); }
    std::int32_t Soft() const override { return GetCurrency(model::CurrencyType::Soft); }
    std::int32_t Energy() const override { return GetCurrency(model::CurrencyType::Energy); }
    std::int32_t GetCurrency(model::CurrencyType currencyType) const override;
    std::int32_t Set(model::CurrencyType currencyType, std::int32_t value) override;
    std::int32_t Add(model::CurrencyType currencyType, std::int32_t value) override;
    std::int32_t Reduce(model::CurrencyType currencyType, std::int32_t value) override;
    bool TryReduce(model::CurrencyType currencyType, std::int32_t value) override;
    engine::signals::Callback<model::CurrencyType>& OnCurrencyValueChange() override { return _onCurrencyValueChange; }

    const std::vector<std::pair<model::CurrencyType, std::int32_t>>& Currencies() const { return _currencies; }

private:
    std::int32_t Change(model::CurrencyType currencyType, std::int64_t wanted);
    std::int32_t& Entry(model::CurrencyType currencyType);
    void AddMissingDefaults();

    engine::signals::SignalBus& _signalBus;
    const CurrenciesDefaultValues& _currenciesDefaultValues;
    const balance::GameBalanceService* _gameBalanceService;
    std::vector<std::pair<model::CurrencyType, std::int32_t>> _currencies;
    engine::signals::Callback<model::CurrencyType> _onCurrencyValueChange;
};

}  // namespace game::economy
