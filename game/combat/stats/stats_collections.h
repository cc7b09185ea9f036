#pragma once
#include "game/combat/stats/stat_modification.h"

namespace game::combat {

// Two lists of modifications, base stats and buffs. Nothing else depends on it.
class StatsCollections {
public:
    const StatModificationList& BaseStats() const { return _baseStats; }
    StatModificationList& Buffs() { return _buffs; }
    const StatModificationList& Buffs() const { return _buffs; }
    // A new list: the base stats, then the buffs.
    StatModificationList AllStats() const;
    void Initialize(StatModificationList baseStats) { _baseStats = std::move(baseStats); }
    void Dispose();

private:
    StatModificationList _baseStats;
    StatModificationList _buffs;
};

}  // namespace game::combat
