#pragma once
#include <cstdint>
#include <vector>

#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"
#include "game/combat/attacks/composite_attack.h"

// Multiple attack: the sub-ability once per target, one after another. At the Affect event a
// task on the scheduler runs as many rounds as the owner has targets: each activates the
// sub-ability, hands it the same Affect (it hits, or shoots at, the first of the attack's own
// rotating copy of the targets), moves that target to the end and waits targetRealizationDelay
// seconds (after the last round too). Visualize goes to the sub-ability.
//
// The attack is realized when a sub-ability's realization leaves none outstanding: right after
// the first hit for an instant sub-ability (the later rounds still hit, at the delay), at the
// first landing that leaves no projectile in flight for a range one. The loop keeps running after
// that; it stops when the owner is set up again (or the attack activated anew), and a round
// whose target went back to its pool hits nobody.
namespace game::combat {

class MultipleAttackAsset;

class MultipleAttack final : public CompositeAttack {
public:
    MultipleAttack(IAbilityEntry& entry, const AbilityData& data, std::shared_ptr<const MultipleAttackAsset> asset);
    void Activate() override;
    void HandleEvent(const AbilityEvent& abilityEvent) override;
    void AbilityActivate(AbilityAbstract* ability) override;
    void AbilityRealized(AbilityAbstract* ability) override;
    // The attack's own rotating copy, taken at activation: what the sub-ability sees.
    const TargetList& Targets() const override { return _targets; }
    std::size_t PendingRealizations() const { return _abilitiesRealizationList.size(); }

private:
    engine::tasks::Task<> Rounds(AbilityEvent abilityEvent, LifeWatch ownerLife, std::uint64_t activation);

    engine::tasks::Scheduler& _scheduler;
    float _targetRealizationDelay;
    TargetList _targets;
    std::vector<LifeWatch> _targetLives;  // the lives the targets had at activation, rotated with them
    std::vector<AbilityAbstract*> _abilitiesRealizationList;
    std::uint64_t _activation = 0;
};

// Waits on the scheduler it was made with.
class MultipleAttackAsset final : public CompositeAttackAsset {
public:
    MultipleAttackAsset(AbilityAssetValues values, AbilityReference abilityAsset, float targetRealizationDelay,
                        engine::tasks::Scheduler& scheduler)
        : CompositeAttackAsset(std::move(values), std::vector<AbilityReference>{std::move(abilityAsset)}),
          _targetRealizationDelay(targetRealizationDelay), _scheduler(&scheduler) {}
    MultipleAttackAsset(AbilityAssetValues values, AbilityAssetPtr abilityAsset, float targetRealizationDelay,
                        engine::tasks::Scheduler& scheduler)
        : CompositeAttackAsset(std::move(values), std::vector<AbilityAssetPtr>{std::move(abilityAsset)}),
          _targetRealizationDelay(targetRealizationDelay), _scheduler(&scheduler) {}
    std::shared_ptr<AbilityAbstract> GetAbility(IAbilityEntry& entry, const AbilityData& data) const override {
        return std::make_shared<MultipleAttack>(entry, data, SelfAs<MultipleAttackAsset>());
    }
    float TargetRealizationDelay() const { return _targetRealizationDelay; }
    engine::tasks::Scheduler& Scheduler() const { return *_scheduler; }

private:
    float _targetRealizationDelay;
    engine::tasks::Scheduler* _scheduler;
};

}  // namespace game::combat
