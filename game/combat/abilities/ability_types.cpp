#include "game/combat/abilities/ability_types.h"

namespace game::combat {

AbilityEvent ParseAbilityEvent(std::int32_t intValue, std::string_view stringValue) {
    return AbilityEvent{engine::data::EnumFromName<AbilityEventType>(stringValue).value_or(AbilityEventType::None), intValue};
}

}  // namespace game::combat
