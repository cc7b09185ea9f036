#pragma once
#include <string_view>

// Every log text the economy code writes, in one place. Texts with {} take fmt arguments.
namespace game::economy::log_texts {

inline constexpr std::string_view kNoDefaultValue = "No default value for the {} currency; it starts at 0";
inline constexpr std::string_view kNotACurrency = "Currencies: \"{}\" is no currency and is dropped";
inline constexpr std::string_view kBalanceClamped = "The {} balance stops at {} instead of {}";
// "Gamepaly Progress" is the saved container's key, typo included.
inline constexpr std::string_view kHealthNotANumber =
    "Gamepaly Progress: {}[{}] is not a number ({}); it is saved as full health";
inline constexpr std::string_view kMemberIsNull = "Gamepaly Progress: {} is null; read as {}";
inline constexpr std::string_view kRageNotANumber = "Gamepaly Progress: Rage is not a number ({}); it is saved as 0";
inline constexpr std::string_view kNegativeSlot =
    "Cannot set the {} health modifier of slot {}: a slot is never negative";

// Items.
inline constexpr std::string_view kUnknownItem = "No item has the id '{}': nothing is granted";
inline constexpr std::string_view kCardWithoutRoster = "Card item '{}' has no roster to add its cards to";

}  // namespace game::economy::log_texts
