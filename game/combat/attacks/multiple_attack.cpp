/*
 * Repeats one sub-ability over the targets, as a coroutine on the scheduler. Activate takes a copy
 * of the targets with their lives, and an Affect event starts Rounds, which hits the front of the
 * copy, rotates it and waits. The sub-ability sees that copy through Targets(), so the rotation is
 * what moves the hit on to the next unit. Reports come back through AbilityRealized, independently
 * of the loop.
 */
#include "game/combat/attacks/multiple_attack.h"

#include <algorithm>

#include "engine/log/log.h"
#include "game/combat/log_texts.h"

namespace game::combat {

MultipleAttack::MultipleAttack(IAbilityEntry& entry, const AbilityData& data,
                               std::shared_ptr<const MultipleAttackAsset> asset)
    : CompositeAttack(entry, data, asset),
      _scheduler(asset->Scheduler()),
      _targetRealizationDelay(asset->TargetRealizationDelay()) {}

void MultipleAttack::Activate() {
    AbilityAbstract::Activate();
    // A Rounds task still waiting from an earlier activation compares its own number with this one
    // and stops.
    ++_activation;
    _targets = Owner().Targets();
    _targetLives.clear();
    // One life per target at the same index, null targets included; the two lists must be rotated
    // together.
    for (IAbilityEffectsHandler* t : _targets) _targetLives.push_back(t != nullptr ? t->Life() : LifeWatch{});
    _abilitiesRealizationList.clear();
    SetCurrent(nullptr);
}

void MultipleAttack::HandleEvent(const AbilityEvent& abilityEvent) {
    switch (abilityEvent.Type) {
        case AbilityEventType::Affect:
            if (CompleteWhenEmpty()) return;
            _scheduler.Run(Rounds(abilityEvent, Life(), _activation));
            break;
        case AbilityEventType::Visualize:
            if (!Abilities().empty()) Abilities().front()->HandleEvent(abilityEvent);
            break;
        case AbilityEventType::None:
            break;
    }
}

engine::tasks::Task<> MultipleAttack::Rounds(AbilityEvent abilityEvent, LifeWatch ownerLife, std::uint64_t activation) {
    // `this` is touched only while the owner's life and this activation last: after a wait the
    // unit may have been given back and set up for someone else.
    const AbilityAssetPtr asset = AssetPtr();  // for the log line, which may come after `this` went
    // The life is tested first: if it has ended, the short circuit keeps _activation, a member of
    // this, from being read.
    auto current = [&] { return ownerLife.Alive() && _activation == activation; };
    // The number of rounds follows the owner's present targets, while the order comes from the
    // copy. For A, B and C with a delay of 0.5 seconds, the hits start at about 0, 0.5 and 1
    // second.
    for (std::size_t i = 0; current() && i < Owner().Targets().size(); ++i) {
        AbilityAbstract* sub = Abilities().front().get();
        IAbilityEffectsHandler* target = _targets.empty() ? nullptr : _targets.front();
        const bool targetAlive = target != nullptr && _targetLives.front().Alive();
        AbilityActivate(sub);
        if (targetAlive) {
            sub->HandleEvent(abilityEvent);
        } else {
            // Nobody to hit in this round; it still counts as done.
            AbilityRealized(sub);
        }
        // The hit just made may itself have ended this life or activation, so this is checked
        // again before the members are touched.
        if (!current()) break;
        if (!_targets.empty()) {
            std::rotate(_targets.begin(), _targets.begin() + 1, _targets.end());
            std::rotate(_targetLives.begin(), _targetLives.begin() + 1, _targetLives.end());
        }
        co_await _scheduler.DelaySeconds(_targetRealizationDelay);
    }
    if (!ownerLife.Alive()) engine::log::Warning(log_texts::kRoundForPastLife, asset->Name());
}

void MultipleAttack::AbilityActivate(AbilityAbstract* ability) {
    if (ability == nullptr) return;
    CompositeAttack::AbilityActivate(ability);
    _abilitiesRealizationList.push_back(ability);
}

void MultipleAttack::AbilityRealized(AbilityAbstract* ability) {
    if (ability == nullptr) return;
    // The same sub-ability stands in the list once per outstanding round, and a report removes one
    // entry. If a second projectile starts before the first lands, the first landing leaves one
    // entry and the attack is not yet reported.
    auto it = std::find(_abilitiesRealizationList.begin(), _abilitiesRealizationList.end(), ability);
    if (it != _abilitiesRealizationList.end()) _abilitiesRealizationList.erase(it);
    ability->Deactivate();
    if (ability == CurrentAbility() && _abilitiesRealizationList.empty()) {
        SetCurrent(nullptr);
        Owner().AbilityRealized(this);
    }
}

}  // namespace game::combat
