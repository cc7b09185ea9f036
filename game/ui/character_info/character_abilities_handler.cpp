/*
 * Shows which abilities of the active unit are unlocked and opens a description when a slot is
 * pressed. SetActiveUnit loads the unit's abilities into _allAbilities and sets the slots from
 * them; OnSlotPressed later looks up the pressed slot's ability in that same list. Presses arrive
 * only while Subscribe(true) is in force.
 */
#include "game/ui/character_info/character_abilities_handler.h"

#include "engine/scene/field_reader.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/character_info/character_ability_info_modal.h"
#include "libs/navigation/stack_navigator.h"

namespace game::ui {

namespace {

// The result points into the given vector, so it is good only until that vector changes.
const combat::UnitAbility* FindById(const std::vector<combat::UnitAbility>& abilities, combat::AbilityID id) {
    for (const auto& ability : abilities)
        if (ability.abilityID == id) return &ability;
    return nullptr;
}

}  // namespace

void CharacterAbilitiesHandler::SetActiveUnit(const economy::UnitDataPtr& unit) {
    CharacterInfoScreenComponent::SetActiveUnit(unit);
    _allAbilities = unit && _units ? _units->GetAllAbilities(unit->Id()) : std::vector<combat::UnitAbility>{};
    for (auto* slot : _abilitySlots) {
        if (const auto* ability = FindById(_allAbilities, slot->ID())) slot->SetAbility(*ability);
        else slot->ClearAbility();
        // Every slot starts locked, so nothing stays unlocked from the previous unit; the loop
        // below opens those the current tier grants.
        slot->SetSlotState(AbilitySlotState::Locked);
    }
    if (!unit || !_units) return;
    for (const combat::UnitAbility& ability : _units->GetAllAbilitiesPerTier(unit->Id(), unit->Tier())) {
        for (auto* slot : _abilitySlots) {
            if (slot->ID() != ability.abilityID) continue;
            slot->SetSlotState(AbilitySlotState::Unlocked);
            // Only the first slot with a matching ID is unlocked.
            break;
        }
    }
}

void CharacterAbilitiesHandler::Subscribe(bool subscribed) {
    // Old connections go first, so subscribing twice does not make one press open two windows.
    _slotClicks.clear();
    if (!subscribed) return;
    for (auto* slot : _abilitySlots) _slotClicks.push_back(slot->ConnectClick([this, slot] { OnSlotPressed(*slot); }));
}

void CharacterAbilitiesHandler::OnSlotPressed(CharacterAbilitySlot& slot) {
    if (!_navigator || !_activeUnit) return;
    // Only from the window on top: a description already open takes the presses.
    auto* own = GameObject().GetComponentInParent<quillfern::navigation::StackScreen>();
    if (own && _navigator->Current() != own) return;
    const combat::UnitAbility* ability = FindById(_allAbilities, slot.ID());
    if (!ability) return;
    // Copied before the push, so the ability no longer depends on _allAbilities, which
    // SetActiveUnit replaces.
    const combat::UnitAbility chosen = *ability;
    auto& modal = _navigator->Push<CharacterAbilityInfoModal>();
    modal.InitializeHint(_activeUnit, slot.GetComponent<engine::ui::RectTransform>(), chosen);
}

void CharacterAbilitiesHandler::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadRefs("abilitySlots", _abilitySlots);
}

}  // namespace game::ui
