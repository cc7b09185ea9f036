/*
 * Converts between anchored layouts and plain rectangles: the factories and SetSize write layouts
 * that ComputeRect resolves against a parent, and ScaledRect then applies scale to the outcome.
 */
#include "engine/ui/layout_rect.h"

namespace engine::ui {

LayoutRect LayoutRect::Stretch(float left, float top, float right, float bottom) {
    LayoutRect r;
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 0.5f};
    // Insets of 10 left and 30 right in a parent 200 wide give a size delta of -40 and a position
    // of -10: width 160, centre at 90, edges at 10 and 170.
    r.sizeDelta = {-(left + right), -(top + bottom)};
    r.anchoredPosition = {(left - right) * 0.5f, (top - bottom) * 0.5f};
    return r;
}

LayoutRect LayoutRect::Pinned(Vec2 anchor, Vec2 size, Vec2 position, Vec2 pivot) {
    LayoutRect r;
    r.anchorMin = anchor;
    r.anchorMax = anchor;
    r.pivot = pivot;
    r.sizeDelta = size;
    r.anchoredPosition = position;
    return r;
}

Rect ComputeRect(const Rect& parent, const LayoutRect& l) {
    Vec2 amin = parent.Position() + Scale(l.anchorMin, parent.Size());
    Vec2 amax = parent.Position() + Scale(l.anchorMax, parent.Size());
    Vec2 span = amax - amin;
    Vec2 size = span + l.sizeDelta;
    // The pivot picks the reference point within the anchors' span as well as the point of the
    // widget placed there.
    Vec2 pivotPoint = amin + Scale(span, l.pivot) + l.anchoredPosition;
    Vec2 topLeft = pivotPoint - Scale(size, l.pivot);
    return {topLeft.x, topLeft.y, size.x, size.y};
}

Rect ScaledRect(const Rect& rect, Vec2 pivot, Vec2 scale) {
    Vec2 p = rect.Position() + Scale(rect.Size(), pivot);
    Vec2 size = Scale(rect.Size(), scale);
    Vec2 topLeft = p - Scale(size, pivot);
    // A negative scale mirrors: keep the rectangle's size positive for hit tests.
    Rect r{topLeft.x, topLeft.y, size.x, size.y};
    if (r.width < 0) { r.x += r.width; r.width = -r.width; }
    if (r.height < 0) { r.y += r.height; r.height = -r.height; }
    return r;
}

void SetSize(LayoutRect& l, const Rect& parent, Vec2 size) {
    // Takes off what the anchors already contribute, which is nothing when they are equal. The
    // pivot point stays put, so the widget resizes around it.
    Vec2 span = Scale(l.anchorMax - l.anchorMin, parent.Size());
    l.sizeDelta = size - span;
}

}  // namespace engine::ui
