#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "game/combat/abilities/ability_types.h"
#include "game/combat/abilities/liveness.h"
#include "game/combat/abilities/view_spawner.h"
#include "game/combat/effects/effect.h"
#include "game/combat/math_types.h"
#include "game/combat/stats/stat_modification.h"

namespace game::combat {

class AbilityAbstract;
class StatEntity;

using AbilityList = std::vector<std::shared_ptr<AbilityAbstract>>;
using RealizedCallback = std::function<void()>;

// What an ability needs of the unit that uses it.
class IAbilityCaster {
public:
    virtual ~IAbilityCaster() = default;
    virtual std::vector<StatEntity*> GetStats() = 0;
    // All of the unit's modifications: its per-stat lists concatenated in map order
    // (StatsEntry::GetAllStatModifications).
    virtual StatModificationList GetStatsModifications() = 0;
    virtual Vec3 GetCastPoint() = 0;  // the Default anchor
    virtual Vec3 GetCastPoint(AbilityAffectPointType pointType) = 0;
};

// What an ability needs of a target.
class IAbilityEffectsHandler {
public:
    virtual ~IAbilityEffectsHandler() = default;
    // Hands the effects to the unit's EffectsEntry.
    virtual void ApplyEffects(const EffectList& effects) = 0;
    virtual Vec3 GetAffectPoint() = 0;  // the Default anchor
    virtual Vec3 GetAffectPoint(AbilityAffectPointType pointType) = 0;
    // The target's current life: a pooled unit ends it when it goes back to its pool, so a hit
    // that arrives later (a projectile, the multiple attack's next round) is dropped. A target
    // that is never reused keeps the default, always alive.
    virtual LifeWatch Life() const { return {}; }
};

using TargetList = std::vector<IAbilityEffectsHandler*>;

// What an ability sees of its owner: a unit's AbilityEntry, or a composite ability towards its
// sub-abilities.
class IAbilityEntry {
public:
    virtual ~IAbilityEntry() = default;
    virtual const AbilityList& Abilities() const = 0;
    virtual AbilityAbstract* CurrentAbility() const = 0;
    virtual const RealizedCallback& AbilityRealizedCallback() const = 0;
    virtual IAbilityCaster* Caster() const = 0;
    virtual const TargetList& Targets() const = 0;
    virtual float Multiplier() const = 0;
    virtual float ComboMultiplier() const = 0;
    virtual int ComboValue() const = 0;
    virtual void AbilityActivate(AbilityAbstract* ability) = 0;
    virtual IPooledView* Spawn(const ViewTemplate& viewTemplate, const Vec3& position, const Quat& rotation) = 0;
    virtual IPooledView* Spawn(const ViewTemplate& viewTemplate) = 0;
    virtual void AbilityRealized(AbilityAbstract* ability) = 0;
    // The owner's current life: it ends when the owner is set up again for another unit's life
    // (AbilityEntry::Initialize) or destroyed; work still pending for the old life is dropped.
    virtual LifeWatch Life() const { return {}; }
};

}  // namespace game::combat
