/*
 * Formats and parses the three number types through one pair of templates over std::to_chars and
 * std::from_chars, which ignore the locale. Parsing is strict: a text either is one complete
 * number or gives null.
 */
#include "game/persistence/number_text.h"

#include <charconv>

namespace game::persistence::number_text {

namespace {

template <class T>
std::string FormatNumber(T value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // The buffer is not null-terminated, so the string is built from the end pointer.
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    // Length is last minus first plus one: " 12 " has first 1 and last 2, giving 2 characters.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Trim(text);
    // std::from_chars accepts a leading minus but no plus, so the plus is dropped here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Rejects out-of-range values as well as leftovers: "12x" stops at the x and gives null.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string Format(std::int64_t value) { return FormatNumber(value); }
std::string Format(float value) { return FormatNumber(value); }
std::string Format(double value) { return FormatNumber(value); }

std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseNumber<std::int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseNumber<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseNumber<double>(text); }

}  // namespace game::persistence::number_text
