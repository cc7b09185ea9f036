#pragma once
#include <string_view>

// Every log text the character window writes. Texts with {} take fmt arguments.
namespace game::ui::character_info::log_texts {

inline constexpr std::string_view kUnknownTabType = "Character info: tab type {} is not a tab";
inline constexpr std::string_view kUnknownSlotState = "Character info: slot state {} is not a state";
inline constexpr std::string_view kNoBoxTemplate = "Character info: no description box template of type {}";
inline constexpr std::string_view kBoxNotSpawned = "Character info: the description box {} could not be spawned";
inline constexpr std::string_view kCharacterNotInRoster = "Character info: {} is not in the roster";

}  // namespace game::ui::character_info::log_texts
