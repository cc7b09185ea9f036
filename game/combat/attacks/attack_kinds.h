#pragma once
#include "engine/random/random.h"
#include "game/combat/content/ability_kind_registry.h"

namespace game::combat {

// What the attack kinds may need of the running game, handed to them when they are registered.
struct AttackKindContext {
    engine::random::IRandom& random;  // the shared seeded generator
};

// "instant", "mass_instant" and "random_instant" (none has fields of its own).
void RegisterInstantAttackKinds(content::AbilityKindRegistry& registry, const AttackKindContext& context);

// Every attack kind the game ships: the one place where the game's kinds are registered, used by
// start-up and by check-content alike.
void RegisterAttackKinds(content::AbilityKindRegistry& registry, const AttackKindContext& context);

}  // namespace game::combat
