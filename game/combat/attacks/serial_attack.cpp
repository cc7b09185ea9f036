/*
 * Repeats one sub-ability until it has reported back often enough: events are passed down to it,
 * its reports come back through AbilityRealized, and the last one is passed on to the owner.
 */
#include "game/combat/attacks/serial_attack.h"

#include <algorithm>

namespace game::combat {

SerialAttack::SerialAttack(IAbilityEntry& entry, const AbilityData& data, std::shared_ptr<const SerialAttackAsset> asset)
    : CompositeAttack(entry, data, asset), _seriesLength(asset->SeriesLength()) {}

void SerialAttack::Activate() {
    AbilityAbstract::Activate();
    _currentSeries = 0;
    SetCurrent(nullptr);
    if (!Abilities().empty()) AbilityActivate(Abilities().front().get());
}

void SerialAttack::HandleEvent(const AbilityEvent& abilityEvent) {
    if (abilityEvent.Type == AbilityEventType::Affect && CompleteWhenEmpty()) return;
    if (AbilityAbstract* current = CurrentAbility()) current->HandleEvent(abilityEvent);
}

void SerialAttack::AbilityRealized(AbilityAbstract* ability) {
    if (ability == nullptr) return;
    ++_currentSeries;
    ability->Deactivate();
    if (ability == CurrentAbility() && _currentSeries >= _seriesLength) {
        // Cleared before reporting, so an owner that reacts within the call finds no sub-ability
        // still current.
        SetCurrent(nullptr);
        Owner().AbilityRealized(this);
    }
}

int SerialAttackAsset::AffectEventsNeeded() const {
    const auto& subs = SubAssets();
    const int each = subs.empty() || !subs.front() ? 1 : subs.front()->AffectEventsNeeded();
    // A length of 3 with a sub-ability needing 2 Affects gives 6; a length below 1 counts as 1.
    return std::max(1, _seriesLength) * each;
}

}  // namespace game::combat
