/*
 * Reads the starting balances from a config record into a map and answers lookups from it. An
 * unknown name or bad amount fails the load, while a currency left out passes and shows only when
 * it is looked up.
 */
#include "game/economy/currencies_default_values.h"

#include "engine/log/log.h"
#include "game/economy/log_texts.h"

namespace game::economy {

using model::CurrencyName;
using model::CurrencyType;
using model::ParseCurrencyType;

CurrenciesDefaultValues CurrenciesDefaultValues::FromRecord(const engine::data::Field& record) {
    std::map<CurrencyType, std::int32_t> values;
    for (const auto& [name, value] : record.Members()) {
        auto type = ParseCurrencyType(name);
        if (!type) value.Fail("no currency is called \"" + name + "\"");
        // A player cannot start in debt.
        values[*type] = value.AsInt<std::int32_t>(engine::data::NonNegative<std::int32_t>());
    }
    return CurrenciesDefaultValues(std::move(values));
}

std::int32_t CurrenciesDefaultValues::Get(CurrencyType type) const {
    auto it = _values.find(type);
    if (it != _values.end()) return it->second;
    // Nothing is stored for the missing currency, so each such lookup warns again.
    engine::log::Warning(log_texts::kNoDefaultValue, CurrencyName(type));
    return 0;
}

}  // namespace game::economy
