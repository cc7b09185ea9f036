/*
 * Looks the event name up in its enum's name table and passes the stage index on unchecked.
 */
#include "game/combat/abilities/ability_types.h"

namespace game::combat {

AbilityEvent ParseAbilityEvent(std::int32_t intValue, std::string_view stringValue) {
    const auto type = engine::data::EnumFromName<AbilityEventType>(stringValue).value_or(AbilityEventType::None);
    return AbilityEvent{type, intValue};
}

}  // namespace game::combat
