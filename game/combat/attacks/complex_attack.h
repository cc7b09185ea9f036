#pragma once
#include <vector>

#include "game/combat/attacks/composite_attack.h"

// Complex attack: several different sub-abilities in a row, in the asset's order.
//
//   Activate        the first sub-ability started (taken off the activation list, put on the
//                   realization list, current, activated)
//   Affect          to the current sub-ability;  Visualize: always to the first one
//   sub realized    off the realization list; when it is current and nothing is left to start or
//                   outstanding: deactivate, no current, report. Otherwise deactivate it and start
//                   the next one, handing it an Affect with index 0 at once (it hits without
//                   waiting for the animation).
namespace game::combat {

class ComplexAttackAsset;

class ComplexAttack final : public CompositeAttack {
public:
    ComplexAttack(IAbilityEntry& entry, const AbilityData& data, std::shared_ptr<const ComplexAttackAsset> asset);
    void Activate() override;
    void HandleEvent(const AbilityEvent& abilityEvent) override;
    void AbilityActivate(AbilityAbstract* ability) override;
    void AbilityRealized(AbilityAbstract* ability) override;

private:
    std::vector<AbilityAbstract*> _abilitiesActivationList;
    std::vector<AbilityAbstract*> _abilitiesRealizationList;
};

class ComplexAttackAsset final : public CompositeAttackAsset {
public:
    using CompositeAttackAsset::CompositeAttackAsset;
    std::shared_ptr<AbilityAbstract> GetAbility(IAbilityEntry& entry, const AbilityData& data) const override {
        return std::make_shared<ComplexAttack>(entry, data, SelfAs<ComplexAttackAsset>());
    }
    // The clip's Affects go to the first sub-ability; each later one is handed an Affect of its
    // own as it starts, so it needs only what it wants beyond that one.
    int AffectEventsNeeded() const override;
};

}  // namespace game::combat
