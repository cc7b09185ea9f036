#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/data/enum_names.h"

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

namespace engine::data {

// Designer files name currencies as the stored texts do.
template <>
struct EnumTable<game::model::CurrencyType> {
    static constexpr std::string_view kTypeName = "CurrencyType";
    static std::span<const EnumEntry<game::model::CurrencyType>> Entries() {
        static constexpr std::array<EnumEntry<game::model::CurrencyType>, 3> kNames{{
            {game::model::CurrencyType::Hard, "Hard"},
            {game::model::CurrencyType::Soft, "Soft"},
            {game::model::CurrencyType::Energy, "Energy"},
        }};
        return kNames;
    }
};

}  // namespace engine::data
