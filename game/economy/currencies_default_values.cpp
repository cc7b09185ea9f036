#include "game/economy/currencies_default_values.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "game/balance/config_json.h"

namespace game::economy {

using model::CurrencyName;
using model::CurrencyType;
using model::ParseCurrencyType;

CurrenciesDefaultValues CurrenciesDefaultValues::FromJson(const nlohmann::json& json, std::string_view source) {
    if (!json.is_object()) throw balance::ConfigError(std::string(source) + ": \"currenciesDefaultValues\" must be an object");
    std::map<CurrencyType, std::int32_t> values;
    for (const auto& [name, value] : json.items()) {
        auto type = ParseCurrencyType(name);
        if (!type) throw balance::ConfigError(std::string(source) + ": \"currenciesDefaultValues\" names an unknown currency \"" + name + "\"");
        values[*type] = balance::RequireField<std::int32_t>(json, name, source);
    }
    return CurrenciesDefaultValues(std::move(values));
}

std::int32_t CurrenciesDefaultValues::Get(CurrencyType type) const {
    auto it = _values.find(type);
    if (it != _values.end()) return it->second;
    engine::log::Warning("No default value for the {} currency; it starts at 0", CurrencyName(type));
    return 0;
}

}  // namespace game::economy
