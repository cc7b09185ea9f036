/*
 * Counts its applications so that Dispose takes back as many copies as Apply added; the count ends
 * at zero, so a repeated Dispose removes nothing.
 */
#include "game/combat/effects/effect_buff.h"

#include "game/combat/stats/stats_entry.h"

namespace game::combat {

void EffectBuff::Apply() {
    if (_statsEntry == nullptr) return;
    _statsEntry->AddStatModifications(_statsModifications);
    ++_applications;
}

void EffectBuff::Dispose() {
    if (_statsEntry != nullptr)
        for (; _applications > 0; --_applications) _statsEntry->RemoveStatModifications(_statsModifications);
    _applications = 0;
}

}  // namespace game::combat
