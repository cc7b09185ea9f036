#pragma once
#include "engine/ui/geometry.h"

namespace engine::ui {

// Where a widget sits inside its parent's rectangle. Anchors are fractions of the parent (0,0 the
// top left, 1,1 the bottom right); equal anchors pin a point, differing ones stretch with the
// parent. The pivot (fractions of the widget's own size) is the point that anchoredPosition
// places and that scale grows around.
struct LayoutRect {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};  // pivot offset from the anchors' reference point
    Vec2 sizeDelta{100, 100};     // size minus the anchors' span
    Vec2 scale{1, 1};

    bool operator==(const LayoutRect&) const = default;

    // Stretches over the whole parent with the given insets.
    static LayoutRect Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    // A fixed size pinned at one anchor point of the parent.
    static LayoutRect Pinned(Vec2 anchor, Vec2 size, Vec2 position = {}, Vec2 pivot = {0.5f, 0.5f});
};

// The widget's rectangle before its scale (what its children lay out in).
Rect ComputeRect(const Rect& parent, const LayoutRect& layout);
// The rectangle as drawn and hit: grown or shrunk around the pivot by the accumulated scale.
Rect ScaledRect(const Rect& rect, Vec2 pivot, Vec2 scale);

// Changes the size while keeping anchors: what a layout group or a content fitter writes.
void SetSize(LayoutRect& layout, const Rect& parent, Vec2 size);

}  // namespace engine::ui
