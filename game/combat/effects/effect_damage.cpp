#include "game/combat/effects/effect_damage.h"

#include "game/combat/stats/stats_entry.h"

namespace game::combat {

void EffectDamage::Apply() {
    if (_statsEntry == nullptr || _random == nullptr) return;
    StatsEntry& target = *_statsEntry;
    // The effect's own list never changes, so its chance and critical damage are the same for
    // every pair; the target's side is read per pair because a health listener may change it.
    const float chance = _modificationFormula.CalculateStats(_statsModifications, StatType::CriticalChance);
    float criticalDamage = 0;
    bool criticalDamageKnown = false;
    for (const auto& [damage, resistance] : kDamageResistMap) {
        const float base = _defaultFormula.CalculateStats(_statsModifications, damage);
        const float roll = _random->Range(0.0f, 100.0f);
        float crit = 1.0f;
        if (chance >= roll) {
            if (!criticalDamageKnown) {
                criticalDamage = _modificationFormula.CalculateStats(_statsModifications, StatType::CriticalDamage);
                criticalDamageKnown = true;
            }
            crit = criticalDamage;
        }
        const float resist = _resistanceFormula.CalculateStats(target.PeekStatModifications(resistance), resistance);
        const float global =
            _modificationFormula.CalculateStats(target.PeekStatModifications(StatType::GlobalDamage), StatType::GlobalDamage);
        const float globalResist = _resistanceFormula.CalculateStats(target.PeekStatModifications(StatType::GlobalResistance),
                                                                     StatType::GlobalResistance);
        const float dealt = base * crit * global;
        const float taken = resist * globalResist;
        if (dealt == 0.0f || taken == 0.0f) continue;
        target.DecreasePoints(StatType::Health, dealt * taken);
    }
}

}  // namespace game::combat
