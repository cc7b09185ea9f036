/*
 * Keeps one ability and shows its icon and lock. SetAbility or ClearAbility has to come before
 * SetSlotState, because the latter decides from the held ability whether the icon object is
 * active.
 */
#include "game/ui/character_info/character_ability_slot.h"

#include <stdexcept>
#include <string>

#include "engine/log/log.h"
#include "engine/scene/field_reader.h"
#include "game/ui/character_info/character_ability_progress_hint.h"
#include "game/ui/character_info/log_texts.h"

namespace game::ui {

void CharacterAbilitySlot::SetAbility(const combat::UnitAbility& ability) {
    _asset = ability;
    _hasAsset = true;
    if (_abilityIcon) _abilityIcon->sprite = AbilityIconSprite(ability);
}

void CharacterAbilitySlot::ClearAbility() {
    // The sprite is left as it was; the icon object is hidden by the next SetSlotState, which sees
    // _hasAsset false.
    _asset = combat::UnitAbility{};
    _hasAsset = false;
}

void CharacterAbilitySlot::SetSlotState(AbilitySlotState state) {
    bool locked = true;
    switch (state) {
        case AbilitySlotState::Locked: locked = true; break;
        case AbilitySlotState::Unlocked: locked = false; break;
        // The enumeration has a fixed integer type, so a cast can produce a value such as 2.
        // Throwing here, before the assignments below, leaves the slot's former state and objects
        // untouched.
        default: {
            const std::string message =
                fmt::format(fmt::runtime(character_info::log_texts::kUnknownSlotState), static_cast<int>(state));
            engine::log::Error(message);
            throw std::invalid_argument(message);
        }
    }
    _slotState = state;
    if (_abilityIcon) _abilityIcon->GameObject().SetActive(_hasAsset);
    if (_abilityLock) _abilityLock->SetActive(locked);
    if (_abilityLockBackground) _abilityLockBackground->SetActive(locked);
}

void CharacterAbilitySlot::FromJson(engine::scene::FieldReader& fields) {
    fields.Read("abilityID", _abilityID);
    fields.ReadRef("abilityIcon", _abilityIcon);
    fields.ReadObject("abilityLock", _abilityLock);
    fields.ReadObject("abilityLockBackground", _abilityLockBackground);
    Button::FromJson(fields);
}

}  // namespace game::ui
