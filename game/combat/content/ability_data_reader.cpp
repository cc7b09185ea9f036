/*
 * Reads one per-ability record, rejecting unknown fields first so that a misspelt key fails
 * instead of being ignored.
 */
#include "game/combat/content/ability_data_reader.h"

namespace game::combat::content {

AbilityData ReadAbilityData(const engine::data::Field& field) {
    field.RejectUnknown({"id", "speedMultiplier"});
    AbilityData data;
    data.id = field.Get<AbilityID>("id");
    data.speedMultiplier = field.Get<float>("speedMultiplier", engine::data::Above(0.0f));
    return data;
}

}  // namespace game::combat::content
