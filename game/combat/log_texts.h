/*
 * Holds the texts as compile-time format strings. Placeholders are filled in order, so a change to
 * their number or order has to be matched where the text is logged.
 */
#pragma once
#include <string_view>

// Every log text the combat code writes, in one place. Texts with {} take fmt arguments.
namespace game::combat::log_texts {

// Written when an evasion roll succeeds; the effects are applied all the same.
inline constexpr std::string_view kEvasion = "Evasion! Lol!";
// Takes the size of the dropped list.
inline constexpr std::string_view kEffectsWithoutStats = "Effects received by a unit that has no stats: {} effect(s) dropped";
inline constexpr std::string_view kAbilityWithoutCaster = "Ability {} builds its effects with no caster: only its own stats count";
// Takes the unit first, then the ability.
inline constexpr std::string_view kAbilityWithoutData =
    "Unit '{}' has no ability data for {}: that ability is left out";
inline constexpr std::string_view kAbilityWithoutAsset = "Unit '{}' lists {} with no ability asset: that ability is left out";
// Takes the description, then the placeholder's name. Doubled braces print as literal ones, so the
// name "damage" appears as {damage}.
inline constexpr std::string_view kPlaceholderWithoutValue =
    "Ability description '{}': placeholder {{{}}} has no value and is kept as text";
// Takes three arguments: the description, the brace found and its offset.
inline constexpr std::string_view kUnbalancedBrace =
    "Ability description '{}': unbalanced '{}' at offset {} is kept as text";

inline constexpr std::string_view kProjectileIndexPastList =
    "Ability {}: no projectile for combo value {} among {}: the nearest entry flies";
inline constexpr std::string_view kProjectileNotSpawned =
    "Ability {}: projectile '{}' cannot be spawned: its hit lands at once";
// Concerns a single landing; the next text covers all the hits a multiple attack still has to
// deliver.
inline constexpr std::string_view kLandingForPastLife =
    "Ability {}: a projectile landed for a unit that has been set up again since: its hit is dropped";
inline constexpr std::string_view kRoundForPastLife =
    "Ability {}: the multiple attack's unit has been set up again: its remaining hits are dropped";
inline constexpr std::string_view kCompositeWithoutSubAbility =
    "Ability {}: the composite has no sub-ability to run: it completes at once";

}  // namespace game::combat::log_texts
