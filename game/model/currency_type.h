#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game::model {

enum class CurrencyType : std::int32_t {
    Hard = 0,
    Soft = 1,
    Energy = 2,
};

inline constexpr std::array<CurrencyType, 3> kCurrencyTypes{CurrencyType::Hard, CurrencyType::Soft, CurrencyType::Energy};

// "Hard", "Soft", "Energy": the names stored texts use.
constexpr std::string_view CurrencyName(CurrencyType type) {
    switch (type) {
        case CurrencyType::Hard: return "Hard";
        case CurrencyType::Soft: return "Soft";
        case CurrencyType::Energy: return "Energy";
    }
    return "Unknown";
}

// A name, or the enumeration's number as text ("1" is Soft); null for anything else.
std::optional<CurrencyType> ParseCurrencyType(std::string_view text);

}  // namespace game::model
