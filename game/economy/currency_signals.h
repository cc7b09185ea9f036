#pragma once
#include <cstdint>

#include "game/model/currency_type.h"

namespace game::signals {

// Fired on every stored change of a balance, a change to the same value included.
struct CurrencyValueChangeSignal {
    model::CurrencyType Type = model::CurrencyType::Hard;
    std::int32_t Amount = 0;      // the new balance
    std::int64_t Difference = 0;  // new - old; wide, since two saturated balances can differ by more than 32 bits hold
};

}  // namespace game::signals
