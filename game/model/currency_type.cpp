/*
 * Matches the exact, case-sensitive names first, then requires the whole text to be a decimal
 * number of a listed currency: "2" gives Energy, "7" and "1x" give null.
 */
#include "game/model/currency_type.h"

#include <charconv>

namespace game::model {

std::optional<CurrencyType> ParseCurrencyType(std::string_view text) {
    for (auto type : kCurrencyTypes)
        if (text == CurrencyName(type)) return type;
    int number = -1;
    auto r = std::from_chars(text.data(), text.data() + text.size(), number);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    for (auto type : kCurrencyTypes)
        if (static_cast<int>(type) == number) return type;
    return std::nullopt;
}

}  // namespace game::model
