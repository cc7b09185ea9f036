/*
 * Holds the battle code's message texts as compile-time constants, so wording changes in one
 * place. The order and number of the {} marks form a contract with the callers: each call passes
 * its arguments in that order, and a text that gains a mark needs another argument at every place
 * that logs it.
 */
#pragma once
#include <string_view>

// Every log text the battle code writes, in one place. Texts with {} take fmt arguments.
namespace game::battle::log_texts {

inline constexpr std::string_view kNoPoolForTemplate = "No pool was found for template '{}'";
inline constexpr std::string_view kTemplateNotSpawnable = "View template '{}' cannot be spawned: {}";
inline constexpr std::string_view kTemplateWithoutComponent =
    "An instance of '{}' has no {}: it goes straight back to its pool";
// MemoryPool fills in the name of the template's root object, or an empty string when it has no
// template.
inline constexpr std::string_view kDestroyedPooledInstance =
    "A pooled instance of '{}' was destroyed while pooled or out of its pool: it is dropped";
inline constexpr std::string_view kUnitWithoutAbilities = "Unit '{}' has no any abilities";
inline constexpr std::string_view kMissingModelPoint = "Unit model '{}' has no anchor {}: the zero vector is used";
inline constexpr std::string_view kMissingDeathVfx = "Unit '{}' has no death effect: it is skipped";
inline constexpr std::string_view kUnknownUnit = "No unit asset for unit '{}': the unit is skipped";
inline constexpr std::string_view kUnknownEnvironmentArea =
    "No environment area '{}': the scenery strip is kept as it is";
inline constexpr std::string_view kEnvironmentChunkNotSpawned =
    "Environment chunk '{}' of area '{}' cannot be spawned: it is left out";
inline constexpr std::string_view kMissingCamera = "Cannot find camera with id {}";
// The turn comes from the rotation the caller passes; FormationService adds none of its own when
// it falls back.
inline constexpr std::string_view kUnknownFormation =
    "No formation '{}': the team stands in the default formation, turned round";

}  // namespace game::battle::log_texts
