/*
 * Shows an element's ability count as text and highlight strength, and hands the badge back to its
 * pool on Despawn.
 */
#include "game/ui/team/team_element_view.h"

#include "engine/render/image.h"
#include "engine/render/text_label.h"
#include "engine/scene/field_reader.h"

namespace game::ui::team {

void TeamElementView::Show(std::int32_t counter) {
    _counter = counter;
    // A count of 1 gives 0, 2 gives 0.5 and 4 gives 0.75; zero is kept out of the division.
    _alpha = counter > 0 ? static_cast<float>(counter - 1) / static_cast<float>(counter) : 0.0f;
    _text = std::to_string(counter);
    if (text) text->SetText(_text);
    if (highlight) highlight->color = engine::ui::Color{1, 1, 1, _alpha};
}

float TeamElementView::HighlightAlpha() const { return _alpha; }

void TeamElementView::Despawn() {
    if (_pool) _pool->Despawn(*this);
}

void TeamElementView::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadRef("highlight", highlight);
    fields.ReadRef("text", text);
    fields.Read("elementType", elementType);
}

}  // namespace game::ui::team
