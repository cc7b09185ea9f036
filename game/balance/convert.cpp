/*
 * Converts between table texts and numbers without using the locale. Reading goes through
 * Normalise, which unifies the decimal mark and sign, and then Parse, which accepts the result
 * only if from_chars consumes all of it. Writing goes through to_chars alone.
 */
#include "game/balance/convert.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace game::balance {

namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The text with every "," as ".", without blanks around and without a leading "+" (which
// from_chars refuses); a second sign is left in place and fails.
std::string Normalise(std::string_view text) {
    // Commas are replaced, not dropped: "1,000" becomes "1.000", which ToSingle reads as 1 and
    // ToInt refuses at the point.
    std::string s(Trim(text));
    for (char& c : s)
        if (c == ',') c = '.';
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.erase(0, 1);
    return s;
}

template <class T>
T Parse(std::string_view original, const char* kind) {
    const std::string s = Normalise(original);
    T value{};
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    std::from_chars_result r{};
    if constexpr (std::is_integral_v<T>) {
        r = std::from_chars(begin, end, value);
    } else {
        // Only plain decimal forms: no hexadecimal, and "nan"/"inf" are refused below.
        r = std::from_chars(begin, end, value, std::chars_format::general);
    }
    // from_chars stops quietly at the first character it cannot use, so the end pointer has to be
    // compared: "12x" stops at "x", and "0x10" yields 0 and stops at "x". This test comes before
    // the range test, so an overlong number with trailing characters is reported as malformed.
    if (s.empty() || r.ec == std::errc::invalid_argument || r.ptr != end)
        throw ConvertError(fmt::format("\"{}\" is not {}", original, kind));
    if (r.ec == std::errc::result_out_of_range)
        throw ConvertError(fmt::format("\"{}\" is out of range for {}", original, kind));
    if constexpr (!std::is_integral_v<T>) {
        // The general format still accepts "inf" and "nan" without an error code.
        if (!std::isfinite(value)) throw ConvertError(fmt::format("\"{}\" is not a finite number", original));
    }
    return value;
}

template <class T>
std::string Format(T value) {
    // 64 characters are ample for the shortest form of these types, so the error code is not
    // examined.
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

}  // namespace

std::int32_t Convert::ToInt(std::string_view text) { return Parse<std::int32_t>(text, "an integer"); }
float Convert::ToSingle(std::string_view text) { return Parse<float>(text, "a number"); }
double Convert::ToDouble(std::string_view text) { return Parse<double>(text, "a number"); }

std::string Convert::ToString(std::int32_t value) { return Format(value); }
std::string Convert::ToString(float value) { return Format(value); }
std::string Convert::ToString(double value) { return Format(value); }

}  // namespace game::balance
