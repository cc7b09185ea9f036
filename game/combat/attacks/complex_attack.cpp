/*
 * Plays different sub-abilities as a chain in which the report of one starts the next. Two lists
 * carry the state: sub-abilities still to be started, and those started that have not reported
 * yet. Activate fills the first list and starts its front; from then on AbilityRealized moves the
 * chain along, until both lists are empty and the owner is told.
 */
#include "game/combat/attacks/complex_attack.h"

#include <algorithm>

namespace game::combat {

ComplexAttack::ComplexAttack(IAbilityEntry& entry, const AbilityData& data,
                             std::shared_ptr<const ComplexAttackAsset> asset)
    : CompositeAttack(entry, data, asset) {}

void ComplexAttack::Activate() {
    AbilityAbstract::Activate();
    SetCurrent(nullptr);
    _abilitiesActivationList.clear();
    _abilitiesRealizationList.clear();
    for (const auto& a : Abilities()) _abilitiesActivationList.push_back(a.get());
    if (!_abilitiesActivationList.empty()) AbilityActivate(_abilitiesActivationList.front());
}

void ComplexAttack::HandleEvent(const AbilityEvent& abilityEvent) {
    switch (abilityEvent.Type) {
        case AbilityEventType::Affect:
            if (CompleteWhenEmpty()) return;
            if (AbilityAbstract* current = CurrentAbility()) current->HandleEvent(abilityEvent);
            break;
        case AbilityEventType::Visualize:
            if (!Abilities().empty()) Abilities().front()->HandleEvent(abilityEvent);
            break;
        case AbilityEventType::None:
            break;
    }
}

void ComplexAttack::AbilityActivate(AbilityAbstract* ability) {
    if (ability == nullptr) return;
    // Both lists are updated before the sub-ability is activated, so a report made during its
    // activation already finds them right.
    auto it = std::find(_abilitiesActivationList.begin(), _abilitiesActivationList.end(), ability);
    if (it != _abilitiesActivationList.end()) _abilitiesActivationList.erase(it);
    _abilitiesRealizationList.push_back(ability);
    CompositeAttack::AbilityActivate(ability);
}

void ComplexAttack::AbilityRealized(AbilityAbstract* ability) {
    if (ability == nullptr) return;
    auto it = std::find(_abilitiesRealizationList.begin(), _abilitiesRealizationList.end(), ability);
    if (it != _abilitiesRealizationList.end()) _abilitiesRealizationList.erase(it);
    ability->Deactivate();
    if (ability == CurrentAbility() && _abilitiesActivationList.empty() && _abilitiesRealizationList.empty()) {
        SetCurrent(nullptr);
        Owner().AbilityRealized(this);
        return;
    }
    if (_abilitiesActivationList.empty()) return;
    AbilityAbstract* next = _abilitiesActivationList.front();
    AbilityActivate(next);
    // Must stay the last step: an instant sub-ability reports from inside this call and re-enters
    // AbilityRealized. With three instant ones, the first Affect runs the whole chain, nested,
    // before it returns.
    next->HandleEvent({AbilityEventType::Affect, 0});
}

int ComplexAttackAsset::AffectEventsNeeded() const {
    // The first takes its Affects from the clip; every later one gets one at its start.
    int needed = 1;
    // Sub-abilities needing 1, 3 and 2 Affects give 1 + 0 + 2 + 1 = 4. A null entry counts as
    // needing 1 and so adds nothing.
    for (const auto& sub : SubAssets()) needed += (sub ? sub->AffectEventsNeeded() : 1) - 1;
    return needed;
}

}  // namespace game::combat
