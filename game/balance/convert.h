#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace game::balance {

class ConvertError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Numbers in table texts. Every "," is read as the decimal mark "." (designers' spreadsheets differ),
// parsing ignores the process locale, and surrounding blanks are allowed. Anything else fails with
// ConvertError: an empty text, trailing characters, a value out of range, and (for the floating
// forms) NaN and infinities, which no balance number may be.
class Convert {
public:
    // An optional sign and digits only: "1.5" and "1,000" fail.
    static std::int32_t ToInt(std::string_view text);
    static float ToSingle(std::string_view text);
    static double ToDouble(std::string_view text);

    // Shortest text that reads back as the same value, with "." as the decimal mark.
    static std::string ToString(std::int32_t value);
    static std::string ToString(float value);
    static std::string ToString(double value);
};

}  // namespace game::balance
