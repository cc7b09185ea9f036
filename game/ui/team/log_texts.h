#pragma once
#include <string_view>

// Every log text the team screen writes, in one place. Texts with {} take fmt arguments.
namespace game::ui::team::log_texts {

inline constexpr std::string_view kStateTypeNotRecognized = "State type not recognized";
inline constexpr std::string_view kNoUnitAsset = "Team screen: no unit definition for character '{}'";
inline constexpr std::string_view kNoCardTemplate = "Team screen: the card template {} cannot be made: {}";
inline constexpr std::string_view kNoCharacterInfo = "Team screen: no character info window to open for '{}'";
inline constexpr std::string_view kElementBadgeNotSpawned = "Team screen: the {} badge template {} gave no badge";

}  // namespace game::ui::team::log_texts
