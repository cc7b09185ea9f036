/*
 * Connects the scroll logic to the scene: measured sizes go in, and the resulting position comes
 * out as the content's anchored position.
 */
#include "engine/ui/scroll_view.h"

#include "engine/scene/field_reader.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_fields.h"

namespace engine::ui {

Vec2 ScrollView::LoopOffset() const {
    // Only an axis that scrolls gets an offset; the other stays 0.
    if (!logic.settings.loop || !content) return {};
    Vec2 size = logic.ContentSize();
    return {logic.settings.horizontal ? size.x : 0, logic.settings.vertical ? size.y : 0};
}

void ScrollView::LateUpdate(float dt) {
    // The first call hands over current sizes so that Update works with the right limits; the
    // second places the content where Update left it.
    Sync();
    logic.Update(dt);
    Sync();
}

void ScrollView::Sync() {
    RectTransform* view = viewport ? viewport : GetComponent<RectTransform>();
    if (!view || !content) return;
    logic.SetViewportSize(view->GetRect().Size());
    logic.SetContentSize(content->GetRect().Size());
    // Rewritten on each call, so anchors, pivot and position set elsewhere on the content do not
    // last.
    content->layout.anchorMin = {0, 0};
    content->layout.anchorMax = {0, 0};
    content->layout.pivot = {0, 0};
    // Negated because the content moves against the scroll: position 50 puts it at -50.
    content->layout.anchoredPosition = -logic.WrappedPosition();
}

void ScrollView::FromJson(scene::FieldReader& f) {
    auto& s = logic.settings;
    f.Read("horizontal", s.horizontal);
    f.Read("vertical", s.vertical);
    f.Read("movement", s.movement);
    f.Read("elasticity", s.elasticity);
    f.Read("inertia", s.inertia);
    f.Read("decelerationRate", s.decelerationRate);
    f.Read("scrollSensitivity", s.scrollSensitivity);
    f.Read("loop", s.loop);
    f.Read("snapStep", s.snapStep);
    f.Read("snapDuration", s.snapDuration);
    f.ReadRef("viewport", viewport);
    f.ReadRef("content", content);
}

}  // namespace engine::ui
