#include "game/combat/content/ability_data_reader.h"

#include <fmt/format.h>

namespace game::combat::content {

AbilityData ReadAbilityData(const JsonField& field) {
    field.RejectUnknownKeys({"id", "speedMultiplier"});
    AbilityData data;
    data.id = field["id"].AsEnum<AbilityID>();
    const JsonField speed = field["speedMultiplier"];
    data.speedMultiplier = speed.AsFloat();
    if (!(data.speedMultiplier > 0)) speed.Fail(fmt::format("must be above 0, found {}", data.speedMultiplier));
    return data;
}

}  // namespace game::combat::content
