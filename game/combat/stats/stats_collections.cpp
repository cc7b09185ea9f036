/*
 * Joins base stats and buffs into one list, base stats first. The result holds shared pointers, so
 * later changes to either list don't alter it.
 */
#include "game/combat/stats/stats_collections.h"

namespace game::combat {

StatModificationList StatsCollections::AllStats() const {
    StatModificationList all;
    all.reserve(_baseStats.size() + _buffs.size());
    all.insert(all.end(), _baseStats.begin(), _baseStats.end());
    all.insert(all.end(), _buffs.begin(), _buffs.end());
    return all;
}

void StatsCollections::Dispose() {
    _baseStats.clear();
    _buffs.clear();
}

}  // namespace game::combat
