/*
 * Switches a badge's two optional pictures on and off; both setters skip a picture the data did
 * not give, and the element type is only stored for the card to match against.
 */
#include "game/ui/team/character_card_element_view.h"

#include "engine/scene/field_reader.h"
#include "engine/scene/scene_object.h"

namespace game::ui::team {

void CharacterCardElementView::SetElementLock(bool isLocked) {
    if (elementLocked) elementLocked->SetActive(!isLocked);
}

void CharacterCardElementView::HighlightElement(bool isHighlighted) {
    if (elementHighlighted) elementHighlighted->SetActive(isHighlighted);
}

void CharacterCardElementView::FromJson(engine::scene::FieldReader& fields) {
    fields.Read("elementType", elementType);
    fields.ReadObject("elementHighlighted", elementHighlighted);
    fields.ReadObject("elementLocked", elementLocked);
}

}  // namespace game::ui::team
