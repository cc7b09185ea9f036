#pragma once
#include <cstdint>
#include <map>

#include "engine/data/field.h"
#include "game/model/currency_type.h"

namespace game::economy {

// The designer-set starting balances (GameConfig's "currenciesDefaultValues").
class CurrenciesDefaultValues {
public:
    CurrenciesDefaultValues() = default;
    explicit CurrenciesDefaultValues(std::map<model::CurrencyType, std::int32_t> values) : _values(std::move(values)) {}

    // {"Hard":0,"Soft":250,"Energy":50}. A name that is no currency, or a balance that is not a
    // whole number from 0 to 2147483647, is an engine::data::DataError.
    static CurrenciesDefaultValues FromRecord(const engine::data::Field& record);

    // A currency the designer left out starts at 0, with a warning.
    std::int32_t Get(model::CurrencyType type) const;
    const std::map<model::CurrencyType, std::int32_t>& Values() const { return _values; }

private:
    std::map<model::CurrencyType, std::int32_t> _values;
};

}  // namespace game::economy
