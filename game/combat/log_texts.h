#pragma once
#include <string_view>

// Every log text the combat code writes, in one place. Texts with {} take fmt arguments.
namespace game::combat::log_texts {

// Written when an evasion roll succeeds; the effects are applied all the same.
inline constexpr std::string_view kEvasion = "Evasion! Lol!";
inline constexpr std::string_view kEffectsWithoutStats = "Effects received by a unit that has no stats: {} effect(s) dropped";
inline constexpr std::string_view kAbilityWithoutCaster = "Ability {} builds its effects with no caster: only its own stats count";
inline constexpr std::string_view kAbilityWithoutData =
    "Unit '{}' has no ability data for {}: that ability is left out";
inline constexpr std::string_view kAbilityWithoutAsset = "Unit '{}' lists {} with no ability asset: that ability is left out";
inline constexpr std::string_view kPlaceholderWithoutValue =
    "Ability description '{}': placeholder {{{}}} has no value and is kept as text";
inline constexpr std::string_view kUnbalancedBrace =
    "Ability description '{}': unbalanced '{}' at offset {} is kept as text";

}  // namespace game::combat::log_texts
