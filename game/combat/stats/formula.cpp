/*
 * Folds the modifications of one stat into a single add, mpl and amp, which each formula then
 * turns into a number. With no match the neutral start remains: DefaultFormula gives 0, the other
 * two give 1.
 */
#include "game/combat/stats/formula.h"

namespace game::combat {
namespace {

// Floors the sum at -1: an add of -1.5 makes ModificationFormula return 0, and ResistanceFormula's
// first factor never exceeds 2.
float BoundedAdd(float a) { return a > -1.0f ? a : -1.0f; }

}  // namespace

// The first argument is the running total, whose amp is already a factor; the second's amp is a
// share, hence the + 1.
StatModification DefaultFormula::Combine(const StatModification& first, const StatModification& second) {
    return StatModification(first.Type(), StatModification::Data(first.Add() + second.Add(), first.Mpl() + second.Mpl(),
                                                                  first.Amp() * (second.Amp() + 1.0f)));
}

StatModification DefaultFormula::GetStatsModification(StatModificationSpan statsModifications, StatType statType) {
    StatModification result(statType, StatModification::Data(0.0f, 1.0f, 1.0f));
    for (std::size_t i = 0; i < statsModifications.size(); ++i) {
        const StatModification* m = statsModifications[i].get();
        if (m != nullptr && m->Type() == statType) result = Combine(result, *m);
    }
    return result;
}

float DefaultFormula::CalculateStats(StatModificationSpan statsModifications, StatType statType) const {
    const StatModification c = GetStatsModification(statsModifications, statType);
    // One modification of add 10, mpl 0.5 and amp 0.2 gives 10 * 1.5 * 1.2 = 18.
    return c.Add() * c.Mpl() * c.Amp();
}

float ModificationFormula::CalculateStats(StatModificationSpan statsModifications, StatType statType) const {
    const StatModification c = GetStatsModification(statsModifications, statType);
    return (BoundedAdd(c.Add()) + 1.0f) * c.Mpl() * c.Amp();
}

float ResistanceFormula::CalculateStats(StatModificationSpan statsModifications, StatType statType) const {
    const StatModification c = GetStatsModification(statsModifications, statType);
    // Mirrored around 1, so bonuses lower the result: an add of 0.3 alone leaves 0.7.
    return (1.0f - BoundedAdd(c.Add())) * (2.0f - c.Mpl()) * (2.0f - c.Amp());
}

}  // namespace game::combat
