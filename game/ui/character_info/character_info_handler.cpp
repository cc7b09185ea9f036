/*
 * Draws the unit it is given into the window's header. The class icon and the name are looked up
 * by the unit's id, while the level and the tier are read from the unit itself. A missing label,
 * image or service skips just the part that needs it.
 */
#include "game/ui/character_info/character_info_handler.h"

#include <string>

#include "engine/scene/field_reader.h"

namespace game::ui {

void CharacterInfoHandler::SetActiveUnit(const economy::UnitDataPtr& unit) {
    // The base class is told first, so it also hears of a null unit; the header then keeps what it
    // last drew.
    CharacterInfoScreenComponent::SetActiveUnit(unit);
    if (!unit) return;
    // A class without an icon keeps whatever icon was there.
    if (_characterIcon && _classIcons && _units) {
        if (const std::string* icon = _classIcons->FindIcon(_units->UnitClass(unit->Id()))) _characterIcon->sprite = *icon;
    }
    if (_characterNameText && _units) _characterNameText->SetText(_units->UnitName(unit->Id()));
    if (_characterLevelText) _characterLevelText->SetText("Level " + std::to_string(unit->GetActualLevel()));
    if (_characterTiersStars) _characterTiersStars->SetTier(unit->Tier());
}

void CharacterInfoHandler::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadRef("characterIcon", _characterIcon);
    fields.ReadRef("characterNameText", _characterNameText);
    fields.ReadRef("characterLevelText", _characterLevelText);
    fields.ReadRef("characterTiersStars", _characterTiersStars);
}

}  // namespace game::ui
