#pragma once
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view_logic.h"

namespace engine::ui {

// A viewport over a content object that is dragged, flung, pulled past its ends and snapped.
// The content is pinned to the viewport's top left and moved by the scroll position; a looping
// view (a reel) is drawn twice around its wrap so it never shows a gap.
class ScrollView : public scene::Component, public IPointerHandler {
public:
    ScrollViewLogic logic;
    RectTransform* viewport = nullptr;  // null: this object
    RectTransform* content = nullptr;

    Vec2 NormalizedPosition() const { return logic.NormalizedPosition(); }
    void SetNormalizedPosition(Vec2 n) { logic.SetNormalizedPosition(n); Sync(); }
    float VerticalNormalizedPosition() const { return logic.VerticalNormalizedPosition(); }
    void SetVerticalNormalizedPosition(float y) { logic.SetVerticalNormalizedPosition(y); Sync(); }
    float HorizontalNormalizedPosition() const { return logic.HorizontalNormalizedPosition(); }
    void SetHorizontalNormalizedPosition(float x) { logic.SetHorizontalNormalizedPosition(x); Sync(); }
    signals::Callback<Vec2>& OnValueChanged() { return logic.onValueChanged; }

    // Where the second copy of looping content goes, relative to the first (zero: no loop).
    Vec2 LoopOffset() const;

    std::uint32_t HandledEvents() const override { return logic.HandledEvents(); }
    void OnPointerDown(PointerEvent& e) override { logic.OnPointerDown(e); }
    void OnBeginDrag(PointerEvent& e) override { logic.OnBeginDrag(e); }
    void OnDrag(PointerEvent& e) override { logic.OnDrag(e); Sync(); }
    void OnEndDrag(PointerEvent& e) override { logic.OnEndDrag(e); }
    void OnScroll(PointerEvent& e) override { logic.OnScroll(e); Sync(); }

    void LateUpdate(float dt) override;
    // Reads the viewport and content sizes and moves the content to the scroll position.
    void Sync();
    void FromJson(scene::FieldReader& fields) override;
};

}  // namespace engine::ui
