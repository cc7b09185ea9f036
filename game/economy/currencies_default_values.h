#pragma once
#include <cstdint>
#include <map>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "game/model/currency_type.h"

namespace game::economy {

// The designer-set starting balances (GameConfig's "currenciesDefaultValues").
class CurrenciesDefaultValues {
public:
    CurrenciesDefaultValues() = default;
    explicit CurrenciesDefaultValues(std::map<model::CurrencyType, std::int32_t> values) : _values(std::move(values)) {}

    // {"Hard":0,"Soft":250,"Energy":50}; a name or number that is no currency is a ConfigError.
    static CurrenciesDefaultValues FromJson(const nlohmann::json& json, std::string_view source);

    // A currency the designer left out starts at 0, with a warning.
    std::int32_t Get(model::CurrencyType type) const;
    const std::map<model::CurrencyType, std::int32_t>& Values() const { return _values; }

private:
    std::map<model::CurrencyType, std::int32_t> _values;
};

}  // namespace game::economy
