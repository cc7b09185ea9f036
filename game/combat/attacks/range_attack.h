#pragma once
#include <memory>
#include <vector>

#include "engine/random/random.h"
#include "game/combat/abilities/ability_abstract.h"
#include "game/combat/attacks/projectile_params.h"

// The range attack kinds: the animation's Affect event shoots a projectile, and the hit lands
// when it arrives (the effects are built then, with the multipliers in force at arrival).
//   RangeAttack        flies to the first target, which it hits
//   MassRangeAttack    flies to the first target; on arrival one list of effects hits every target
//   RandomRangeAttack  flies to a target drawn as it is shot (one integer draw), which it hits
// Each reports itself realized when its projectile lands; with no target it flies 100 units
// forward from the caster and hits nobody. The projectile flown is the one for the owner's combo
// value (entry 0 for combo 1); a combo past the list logs an error and flies the last entry.
// A landing is dropped when the owner was set up again since the shot (nothing is hit, nothing
// is reported), and a target that went back to its pool meanwhile takes no hit.
namespace game::combat {

class RangeAttackAsset;

class RangeAttack : public AbilityAbstract {
public:
    RangeAttack(IAbilityEntry& entry, const AbilityData& data, std::shared_ptr<const RangeAttackAsset> asset);
    void HandleEvent(const AbilityEvent& abilityEvent) override;
    virtual void SpawnProjectile();

    // The parameters the projectile flies with at the owner's combo value (null with none).
    const ProjectileParams* ParamsForCombo() const;

protected:
    struct LandingTarget {
        IAbilityEffectsHandler* target = nullptr;
        LifeWatch life;
    };
    // Where the projectile flies; null for nowhere in particular (100 units forward).
    virtual IAbilityEffectsHandler* ProjectileTarget();
    // Who is hit on arrival; by default the target flown to.
    virtual std::vector<LandingTarget> LandingTargets(IAbilityEffectsHandler* flownTo);
    void Visualize(std::int32_t stageIndex);

private:
    void Land(const std::vector<LandingTarget>& targets);
    const RangeAttackAsset& _rangeAsset;
};

class MassRangeAttack final : public RangeAttack {
public:
    using RangeAttack::RangeAttack;

protected:
    std::vector<LandingTarget> LandingTargets(IAbilityEffectsHandler* flownTo) override;
};

class RandomRangeAttack final : public RangeAttack {
public:
    RandomRangeAttack(IAbilityEntry& entry, const AbilityData& data, std::shared_ptr<const RangeAttackAsset> asset,
                      engine::random::IRandom& random)
        : RangeAttack(entry, data, std::move(asset)), _random(&random) {}

protected:
    IAbilityEffectsHandler* ProjectileTarget() override;

private:
    engine::random::IRandom* _random;
};

class RangeAttackAsset : public AbilityAsset {
public:
    RangeAttackAsset(AbilityAssetValues values, std::vector<ProjectileCombo> projectiles)
        : AbilityAsset(std::move(values)), _projectiles(std::move(projectiles)) {}
    std::shared_ptr<AbilityAbstract> GetAbility(IAbilityEntry& entry, const AbilityData& data) const override {
        return std::make_shared<RangeAttack>(entry, data, SelfAs());
    }
    // It is realized only when its projectile lands; every Affect until then shoots one more.
    bool ActsAgainOnExtraAffects() const override { return true; }
    const std::vector<ProjectileCombo>& Projectiles() const { return _projectiles; }
    void CollectViewTemplates(std::vector<ViewTemplateUse>& out) const override;

protected:
    std::shared_ptr<const RangeAttackAsset> SelfAs() const {
        return std::static_pointer_cast<const RangeAttackAsset>(Self());
    }

private:
    std::vector<ProjectileCombo> _projectiles;
};

class MassRangeAttackAsset final : public RangeAttackAsset {
public:
    using RangeAttackAsset::RangeAttackAsset;
    std::shared_ptr<AbilityAbstract> GetAbility(IAbilityEntry& entry, const AbilityData& data) const override {
        return std::make_shared<MassRangeAttack>(entry, data, SelfAs());
    }
};

// Draws from the shared seeded generator it was made with.
class RandomRangeAttackAsset final : public RangeAttackAsset {
public:
    RandomRangeAttackAsset(AbilityAssetValues values, std::vector<ProjectileCombo> projectiles,
                           engine::random::IRandom& random)
        : RangeAttackAsset(std::move(values), std::move(projectiles)), _random(&random) {}
    std::shared_ptr<AbilityAbstract> GetAbility(IAbilityEntry& entry, const AbilityData& data) const override {
        return std::make_shared<RandomRangeAttack>(entry, data, SelfAs(), *_random);
    }

private:
    engine::random::IRandom* _random;
};

}  // namespace game::combat
