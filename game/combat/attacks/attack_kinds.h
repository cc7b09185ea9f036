#pragma once
#include "engine/random/random.h"
#include "engine/tasks/scheduler.h"
#include "game/combat/content/ability_kind_registry.h"

namespace game::combat {

// What the attack kinds may need of the running game, handed to them when they are registered:
// the random kinds draw from `random`, the multiple attack waits on `scheduler`.
struct AttackKindContext {
    engine::random::IRandom& random;        // the shared seeded generator
    engine::tasks::Scheduler& scheduler;    // the main loop's task scheduler
};

// A range kind flies one projectile per combo value: exactly this many, as the reels have rows.
inline constexpr std::size_t kProjectileComboCount = 3;

// "instant", "mass_instant" and "random_instant" (none has fields of its own).
void RegisterInstantAttackKinds(content::AbilityKindRegistry& registry, const AttackKindContext& context);

// "range", "mass_range" and "random_range", each with
//   "projectiles": [ProjectileParams for combo 1, for combo 2, for combo 3]   (exactly three)
void RegisterRangeAttackKinds(content::AbilityKindRegistry& registry, const AttackKindContext& context);

// The composites, naming other definitions by file name (resolved by the loader's second pass):
//   "serial":   "abilityAsset": name, "seriesLength": integer >= 1
//   "multiple": "abilityAsset": name, "targetRealizationDelay": seconds >= 0
//   "complex":  "abilitiesAssets": [name, ...]   (at least one)
void RegisterCompositeAttackKinds(content::AbilityKindRegistry& registry, const AttackKindContext& context);

// Every attack kind the game ships: the one place where the game's kinds are registered, used by
// start-up and by check-content alike.
void RegisterAttackKinds(content::AbilityKindRegistry& registry, const AttackKindContext& context);

}  // namespace game::combat
