/*
 * Turns the effect's HealValue modifications into one Health increase; without a bound target it
 * does nothing.
 */
#include "game/combat/effects/effect_heal.h"

#include "game/combat/stats/stats_entry.h"

namespace game::combat {

void EffectHeal::Apply() {
    if (_statsEntry == nullptr) return;
    _statsEntry->IncreasePoints(StatType::Health, _formula.CalculateStats(_statsModifications, StatType::HealValue));
}

}  // namespace game::combat
