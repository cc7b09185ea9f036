#pragma once
#include "engine/animation/animated_look.h"
#include "engine/scene/component.h"
#include "engine/ui/layout_rect.h"

namespace engine::ui {

// An interface object's place in its parent's rectangle (anchors, pivot, size). The interface
// pass computes Rect() every frame from the parent's, top down, before drawing and hit tests.
// A clip moves and scales it on top of its layout (a popping card), never changing the layout.
class RectTransform : public scene::Component, public animation::IAnimatedPlacement {
public:
    LayoutRect layout;

    // The clip's offset (canvas units) and scale factors, applied by the interface pass.
    Vec2 AnimatedOffset() const { return _animatedOffset; }
    Vec2 AnimatedScale() const { return _animatedScale; }
    void SetAnimatedPlacement(float offsetX, float offsetY, float, float scaleX, float scaleY) override {
        _animatedOffset = {offsetX, offsetY};
        _animatedScale = {scaleX, scaleY};
    }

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
    Vec2 _animatedOffset{0, 0};
    Vec2 _animatedScale{1, 1};
};

}  // namespace engine::ui
