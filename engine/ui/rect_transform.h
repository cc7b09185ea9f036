#pragma once
#include "engine/scene/component.h"
#include "engine/ui/layout_rect.h"

namespace engine::ui {

// An interface object's place in its parent's rectangle (anchors, pivot, size). The interface
// pass computes Rect() every frame from the parent's, top down, before drawing and hit tests.
class RectTransform : public scene::Component {
public:
    LayoutRect layout;

    const Rect& GetRect() const { return _rect; }       // before scale
    const Rect& DrawnRect() const { return _drawn; }    // after the accumulated scale
    Vec2 AccumulatedScale() const { return _scale; }

    Vec2 AnchoredPosition() const { return layout.anchoredPosition; }
    void SetAnchoredPosition(Vec2 p) { layout.anchoredPosition = p; }
    Vec2 SizeDelta() const { return layout.sizeDelta; }
    void SetSizeDelta(Vec2 s) { layout.sizeDelta = s; }
    Vec2 Scale() const { return layout.scale; }
    void SetScale(Vec2 s) { layout.scale = s; }

    // Whether a point (canvas units) is inside the drawn rectangle.
    bool Contains(Vec2 point) const { return _drawn.Contains(point); }

    // Written by the interface pass.
    void SetComputed(const Rect& rect, const Rect& drawn, Vec2 scale) {
        _rect = rect;
        _drawn = drawn;
        _scale = scale;
    }

    void FromJson(scene::FieldReader& fields) override;

private:
    Rect _rect;
    Rect _drawn;
    Vec2 _scale{1, 1};
};

}  // namespace engine::ui
