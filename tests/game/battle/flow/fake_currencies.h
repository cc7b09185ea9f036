/*
 * Stands in for the currency service with a map of balances and a log of additions, both open to
 * the tests.
 */
#pragma once
#include <algorithm>
#include <map>
#include <vector>

#include "game/economy/i_currency_service.h"

namespace test_flow {

// Balances in memory, every Add remembered: the battle pays coins and the screens read energy.
class FakeCurrencies final : public game::economy::ICurrencyService {
public:
    using CurrencyType = game::model::CurrencyType;

    std::int32_t Hard() const override { return GetCurrency(CurrencyType::Hard); }
    std::int32_t Soft() const override { return GetCurrency(CurrencyType::Soft); }
    std::int32_t Energy() const override { return GetCurrency(CurrencyType::Energy); }
    // Looks up with find, so a currency never touched reads 0 and reading adds no entry.
    std::int32_t GetCurrency(CurrencyType type) const override {
        auto it = balances.find(type);
        return it == balances.end() ? 0 : it->second;
    }
    std::int32_t Set(CurrencyType type, std::int32_t value) override { return balances[type] = value; }
    // Only additions are logged; Set and the two reductions change the balance without a trace in
    // the log.
    std::int32_t Add(CurrencyType type, std::int32_t value) override {
        added.push_back({type, value});
        return balances[type] += value;
    }
    // There is no floor: taking 5 from 3 leaves -2.
    std::int32_t Reduce(CurrencyType type, std::int32_t value) override { return balances[type] -= value; }
    // Spending the exact balance is allowed. A refusal leaves the balance unchanged.
    bool TryReduce(CurrencyType type, std::int32_t value) override {
        if (GetCurrency(type) < value) return false;
        balances[type] -= value;
        return true;
    }
    // Lets callers subscribe, but no method of this class invokes the callback when a balance
    // changes.
    engine::signals::Callback<CurrencyType>& OnCurrencyValueChange() override { return _changed; }

    std::map<CurrencyType, std::int32_t> balances;
    std::vector<std::pair<CurrencyType, std::int32_t>> added;

private:
    engine::signals::Callback<CurrencyType> _changed;
};

}  // namespace test_flow
