#pragma once
#include <memory>
#include <vector>

#include "game/combat/abilities/ability_abstract.h"

// What the three composite kinds (serial, multiple, complex) share: they own sub-abilities,
// made by the sub-assets' GetAbility with the composite as their entry and the composite's own
// ability data, and stand towards them as their entry. The caster, the targets, the multipliers,
// the combo value, the realized callback, spawning and the owner's life are the owner's; which
// sub-ability is current, activation and realization are each kind's own.
namespace game::combat {

class CompositeAttackAsset;

class CompositeAttack : public AbilityAbstract, public IAbilityEntry {
public:
    CompositeAttack(IAbilityEntry& entry, const AbilityData& data, std::shared_ptr<const CompositeAttackAsset> asset);

    // IAbilityEntry, towards the sub-abilities.
    const AbilityList& Abilities() const override { return _abilities; }
    AbilityAbstract* CurrentAbility() const override { return _current; }
    const RealizedCallback& AbilityRealizedCallback() const override { return Owner().AbilityRealizedCallback(); }
    IAbilityCaster* Caster() const override { return Owner().Caster(); }
    const TargetList& Targets() const override { return Owner().Targets(); }
    float Multiplier() const override { return Owner().Multiplier(); }
    float ComboMultiplier() const override { return Owner().ComboMultiplier(); }
    int ComboValue() const override { return Owner().ComboValue(); }
    void AbilityActivate(AbilityAbstract* ability) override;
    IPooledView* Spawn(const ViewTemplate& viewTemplate, const Vec3& position, const Quat& rotation) override {
        return Owner().Spawn(viewTemplate, position, rotation);
    }
    IPooledView* Spawn(const ViewTemplate& viewTemplate) override { return Owner().Spawn(viewTemplate); }
    LifeWatch Life() const override { return Owner().Life(); }

protected:
    IAbilityEntry& Owner() const { return AbilityAbstract::AbilityEntry(); }
    // The sub-ability with no owner to report to: an empty composite completes at once.
    bool CompleteWhenEmpty();
    void SetCurrent(AbilityAbstract* ability) { _current = ability; }

private:
    AbilityList _abilities;
    AbilityAbstract* _current = nullptr;
};

// The sub-assets a composite names, found by the loader's second pass (or given directly).
class CompositeAttackAsset : public AbilityAsset {
public:
    // Named, resolved later by ResolveReferences.
    CompositeAttackAsset(AbilityAssetValues values, std::vector<AbilityReference> references)
        : AbilityAsset(std::move(values)), _references(std::move(references)) {}
    // Already resolved.
    CompositeAttackAsset(AbilityAssetValues values, std::vector<AbilityAssetPtr> subAssets)
        : AbilityAsset(std::move(values)), _subAssets(std::move(subAssets)), _resolved(true) {}

    const std::vector<AbilityReference>& References() const override { return _references; }
    void ResolveReferences(std::vector<AbilityAssetPtr> assets) override {
        _subAssets = std::move(assets);
        _resolved = true;
    }
    // Throws std::logic_error before the names were resolved.
    const std::vector<AbilityAssetPtr>& SubAssets() const;
    // Whatever its sub-abilities do with an Affect too many, it passes on to them.
    bool ActsAgainOnExtraAffects() const override {
        for (const auto& sub : SubAssets())
            if (sub && sub->ActsAgainOnExtraAffects()) return true;
        return false;
    }

protected:
    template <class T>
    std::shared_ptr<const T> SelfAs() const {
        return std::static_pointer_cast<const T>(Self());
    }

private:
    std::vector<AbilityReference> _references;
    std::vector<AbilityAssetPtr> _subAssets;
    bool _resolved = false;
};

}  // namespace game::combat
