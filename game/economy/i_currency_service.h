#pragma once
#include <cstdint>

#include "engine/signals/callback.h"
#include "game/model/currency_type.h"

namespace game::economy {

// The player's balances. Every change is stored, saved and announced (OnCurrencyValueChange, then
// CurrencyValueChangeSignal), even when the balance stays the same. Balances saturate at the 32-bit
// limits.
class ICurrencyService {
public:
    virtual ~ICurrencyService() = default;

    virtual std::int32_t Hard() const = 0;
    virtual std::int32_t Soft() const = 0;
    virtual std::int32_t Energy() const = 0;
    // 0 for a currency without a balance.
    virtual std::int32_t GetCurrency(model::CurrencyType currencyType) const = 0;

    // Each returns the new balance.
    virtual std::int32_t Set(model::CurrencyType currencyType, std::int32_t value) = 0;
    // A negative value lowers the balance.
    virtual std::int32_t Add(model::CurrencyType currencyType, std::int32_t value) = 0;
    // Goes below zero if asked to; spending that must not overdraw uses TryReduce.
    virtual std::int32_t Reduce(model::CurrencyType currencyType, std::int32_t value) = 0;
    // Changes nothing and announces nothing when the result would be below zero.
    virtual bool TryReduce(model::CurrencyType currencyType, std::int32_t value) = 0;

    virtual engine::signals::Callback<model::CurrencyType>& OnCurrencyValueChange() = 0;
};

}  // namespace game::economy
