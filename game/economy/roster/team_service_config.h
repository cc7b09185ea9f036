#pragma once
#include <vector>

#include "engine/data/field.h"
#include "game/model/unit_data.h"

namespace game::economy {

// A stored or designer-set character: {"_id": "Knight", "_level": 0, "_tier": 0, "_cardsCount": 0}.
// A stored one has all four members, with any whole numbers (nothing bounds them in play); a
// designer's default may leave out the cards and counts from 0.
model::UnitData UnitDataFromRecord(const engine::data::Field& record, bool designerSet);

// GameConfig's "teamServiceConfig": the starting roster, in order, the first three forming the
// active team. At least three characters with distinct, non-empty ids and levels and tiers from 0.
class TeamServiceConfig {
public:
    TeamServiceConfig() = default;
    explicit TeamServiceConfig(std::vector<model::UnitData> defaultUnits) : defaultUnits(std::move(defaultUnits)) {}

    static TeamServiceConfig FromRecord(const engine::data::Field& record);

    std::vector<model::UnitData> defaultUnits;
};

}  // namespace game::economy
