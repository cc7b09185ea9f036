#pragma once
#include <span>

#include "game/combat/stats/stat_modification.h"

// The three formulas that turn a list of modifications into a number. Over the modifications of
// the requested type: A = sum of add, M = 1 + sum of mpl, P = product of (1 + amp).
//   DefaultFormula       A * M * P                    (0 with no match)
//   ModificationFormula  (a + 1) * M * P              (1 with no match)
//   ResistanceFormula    (1 - a) * (2 - M) * (2 - P)  (1 with no match)
// where a is A bounded below at -1 (no upper bound). 32-bit floats, left to right, no rounding.
namespace game::combat {

using StatModificationSpan = std::span<const StatModificationPtr>;

class IFormula {
public:
    virtual ~IFormula() = default;
    // Only modifications whose own type is statType count; an empty span is an absent list.
    virtual float CalculateStats(StatModificationSpan statsModifications, StatType statType) const = 0;
};

class DefaultFormula : public IFormula {
public:
    float CalculateStats(StatModificationSpan statsModifications, StatType statType) const override;

    // The combined modification of statType: starts at (0, 1, 1) and folds Combine over the
    // matching elements by index.
    static StatModification GetStatsModification(StatModificationSpan statsModifications, StatType statType);
    // add and mpl summed, amp = first.amp * (second.amp + 1); first's type.
    static StatModification Combine(const StatModification& first, const StatModification& second);
};

class ModificationFormula : public DefaultFormula {
public:
    float CalculateStats(StatModificationSpan statsModifications, StatType statType) const override;
};

class ResistanceFormula : public DefaultFormula {
public:
    float CalculateStats(StatModificationSpan statsModifications, StatType statType) const override;
};

}  // namespace game::combat
