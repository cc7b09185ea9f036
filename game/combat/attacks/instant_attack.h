#pragma once
#include <memory>

#include "engine/random/random.h"
#include "game/combat/abilities/ability_abstract.h"

// The instant attack kinds: a hit delivered at the animation's Affect event.
//   InstantAttack        the first target is hit
//   MassInstantAttack    one list of effects, applied to every target in list order
//   RandomInstantAttack  one target drawn at activation (one integer draw) is hit
// Each reports itself realized right after its hit. A Visualize event with index i spawns stage
// i's effect (when it has one) at the target's affect point or the caster's cast point, with no
// rotation, and plays it.
namespace game::combat {

class InstantAttack : public AbilityAbstract {
public:
    using AbilityAbstract::AbilityAbstract;
    void HandleEvent(const AbilityEvent& abilityEvent) override;

protected:
    virtual void Affect();
    // The target whose point a Target stage's effect is shown at.
    virtual IAbilityEffectsHandler* VisualizedTarget() const;
    void Visualize(std::int32_t stageIndex);
};

class MassInstantAttack final : public InstantAttack {
public:
    using InstantAttack::InstantAttack;

protected:
    void Affect() override;
};

class RandomInstantAttack final : public InstantAttack {
public:
    RandomInstantAttack(IAbilityEntry& entry, const AbilityData& data, AbilityAssetPtr asset,
                        engine::random::IRandom& random)
        : InstantAttack(entry, data, std::move(asset)), _random(&random) {}
    void Activate() override;
    IAbilityEffectsHandler* RandomTarget() const { return _randomTarget; }

protected:
    void Affect() override;
    IAbilityEffectsHandler* VisualizedTarget() const override { return _randomTarget; }

private:
    engine::random::IRandom* _random;
    IAbilityEffectsHandler* _randomTarget = nullptr;
};

class InstantAttackAsset : public AbilityAsset {
public:
    using AbilityAsset::AbilityAsset;
    std::shared_ptr<AbilityAbstract> GetAbility(IAbilityEntry& entry, const AbilityData& data) const override {
        return std::make_shared<InstantAttack>(entry, data, Self());
    }
};

class MassInstantAttackAsset final : public InstantAttackAsset {
public:
    using InstantAttackAsset::InstantAttackAsset;
    std::shared_ptr<AbilityAbstract> GetAbility(IAbilityEntry& entry, const AbilityData& data) const override {
        return std::make_shared<MassInstantAttack>(entry, data, Self());
    }
};

// Draws from the shared seeded generator it was made with.
class RandomInstantAttackAsset final : public InstantAttackAsset {
public:
    RandomInstantAttackAsset(AbilityAssetValues values, engine::random::IRandom& random)
        : InstantAttackAsset(std::move(values)), _random(&random) {}
    std::shared_ptr<AbilityAbstract> GetAbility(IAbilityEntry& entry, const AbilityData& data) const override {
        return std::make_shared<RandomInstantAttack>(entry, data, Self(), *_random);
    }

private:
    engine::random::IRandom* _random;
};

}  // namespace game::combat
