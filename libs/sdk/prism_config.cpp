/*
 * Holds the outcome of an activation as a map from key to parameter and converts selected values
 * to 64-bit integers. A lookup or a conversion that fails gives 0 instead of an error.
 */
#include "libs/sdk/prism_config.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace orvane_sdk {
namespace {

// from_chars takes neither blanks nor a plus sign, so both are removed first. The whole remainder
// must be digits with an optional minus: "4.5" stops at the dot and gives 0, as does a number out
// of range.
std::int64_t ParseLong(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return 0;
    return value;
}

}  // namespace

std::int64_t ParameterVariant::LongValue() const {
    if (_value.is_number_integer()) {
        // The JSON library stores non-negative parsed integers as unsigned, so those above the
        // signed maximum are caught here instead of turning negative.
        if (_value.is_number_unsigned()) {
            const auto u = _value.get<std::uint64_t>();
            return u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                       ? 0
                       : static_cast<std::int64_t>(u);
        }
        return _value.get<std::int64_t>();
    }
    if (_value.is_number_float()) {
        const double d = _value.get<double>();
        // 2^63 itself is out of range; everything below it converts exactly when whole.
        if (!std::isfinite(d) || d != std::trunc(d) || d < -9.2233720368547758e18 || d >= 9.2233720368547758e18)
            return 0;
        return static_cast<std::int64_t>(d);
    }
    if (_value.is_string()) return ParseLong(_value.get_ref<const std::string&>());
    return 0;
}

PrismConfig::PrismConfig(std::vector<Parameter> parameters) {
    for (Parameter& p : parameters) {
        // The key is copied before p is moved from. emplace keeps the first parameter if a key
        // comes twice.
        std::string key = p.Key;
        _parametersMap.emplace(std::move(key), std::move(p));
    }
}

bool PrismConfig::HasValue(std::string_view key) const { return _parametersMap.find(key) != _parametersMap.end(); }

ParameterVariant PrismConfig::GetValue(std::string_view key) const {
    auto it = _parametersMap.find(key);
    if (it == _parametersMap.end()) return ParameterVariant(0);
    // Returned by value, so the result stays valid after the config is gone.
    return it->second.SelectedVariant();
}

}  // namespace orvane_sdk
