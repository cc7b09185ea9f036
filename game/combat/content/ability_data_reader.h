#pragma once
#include "game/combat/abilities/ability_asset.h"
#include "engine/data/field.h"

namespace game::combat::content {

// A unit definition's per-ability record: {"id": "<AbilityID name>", "speedMultiplier": 1.0},
// with a finite speed multiplier above 0 (at 0 the ability's animation would never reach its hit).
AbilityData ReadAbilityData(const engine::data::Field& field);

}  // namespace game::combat::content
