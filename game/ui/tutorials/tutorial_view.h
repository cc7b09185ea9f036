#pragma once
#include <string>

#include "engine/render/text_label.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/geometry.h"
#include "engine/ui/rect_transform.h"

namespace game::ui {

// Where a hint goes for an anchor (canvas units, y down): the anchor's pivot x, and above the
// anchor's top edge by 0.3 of the hint's own height, so the bubble's pointer reaches the control
// without covering it. The hint's pivot is the point placed.
engine::ui::Vec2 TutorialHintPoint(const engine::ui::RectTransform& anchor, float hintHeight);

// One hint: a text in a bubble, placed beside the control the player should use next. While
// shown it keeps following its anchor, which may still be laid out or scrolled after the show.
class TutorialView : public engine::scene::Component {
public:
    void Awake() override;
    void LateUpdate(float) override;

    void SetDescription(std::string text);
    std::string Description();
    engine::ui::RectTransform* Rect();

    // Places the hint beside the anchor now and follows it until hidden.
    void ShowAt(engine::ui::RectTransform& anchor);
    void Hide();
    bool IsShown() const;
    // Back to the offsets it had in its template's place, under a new parent.
    void MoveTo(engine::scene::Transform& parent);

    // description (a path to a Text; the first Text below this object when absent).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    void Place();
    // A hint draws just above what holds it: above the HUD yet under a modal that covers the
    // HUD, and above a modal's own controls once it is moved into that modal.
    void SortOverHolder();
    // The parts, found on first need: a view made in code may be used before it wakes.
    void FindParts();

    engine::render::TextLabel* _description = nullptr;
    engine::ui::RectTransform* _rect = nullptr;
    engine::scene::Ref<engine::ui::RectTransform> _anchor;
};

}  // namespace game::ui
