/*
 * Declares the part of the character window that ties ability slots to the unit being shown.
 * Construct supplies the navigator and the unit definitions, SetActiveUnit fills the slots, and
 * Subscribe switches their clicks on or off.
 */
#pragma once
#include <vector>

#include "engine/di/inject.h"
#include "engine/signals/connection.h"
#include "game/ui/character_info/character_ability_slot.h"
#include "game/ui/character_info/character_info_screen_component.h"
#include "game/ui/character_info/i_character_definitions.h"

namespace quillfern::navigation {
class StackNavigator;
}

namespace game::ui {

// The character's ability slots, locked until its tier reaches them; a slot press opens the
// ability's description.
class CharacterAbilitiesHandler : public CharacterInfoScreenComponent {
public:
    using ConstructInject = engine::di::Inject<quillfern::navigation::StackNavigator*, const ICharacterDefinitions*>;
    void Construct(quillfern::navigation::StackNavigator* navigator, const ICharacterDefinitions* units) {
        _navigator = navigator;
        _units = units;
    }

    void SetActiveUnit(const economy::UnitDataPtr& unit) override;
    void Subscribe(bool subscribed) override;
    void OnSlotPressed(CharacterAbilitySlot& slot);

    const std::vector<CharacterAbilitySlot*>& AbilitySlots() const { return _abilitySlots; }

    // abilitySlots (paths).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    quillfern::navigation::StackNavigator* _navigator = nullptr;
    // May be null; the slots are then cleared and left locked.
    const ICharacterDefinitions* _units = nullptr;
    std::vector<CharacterAbilitySlot*> _abilitySlots;
    // All abilities of the active unit, locked ones included, so a locked slot can still open its
    // description.
    std::vector<combat::UnitAbility> _allAbilities;
    // One connection per slot while subscribed; clearing the list disconnects them.
    std::vector<engine::signals::Connection> _slotClicks;
};

}  // namespace game::ui
