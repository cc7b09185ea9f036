/*
 * Keeps a number within a range and converts it to and from places in a rectangle. Pointer events
 * run from a position through NormalizedAt to a fraction, then through SetNormalizedValue to
 * SetValue, which cleans the number and notifies on a real change. Drawing goes the other way,
 * from the value through NormalizedValue to FillRect and HandleCenter. The direction must be
 * treated alike on both ways, or the fill would not end under the pointer.
 */
#include "engine/ui/slider_logic.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void SliderLogic::SetRange(float min, float max) {
    if (max < min) std::swap(min, max);
    _min = min;
    _max = max;
    // A value outside the new range is pulled in and reported: 0.8 under a range of 0..0.5 becomes
    // 0.5.
    SetValue(_value);
}

float SliderLogic::Clean(float v) const {
    // NaN would pass through the clamp, and since it equals nothing, SetValue would then notify on
    // every call.
    if (std::isnan(v)) v = _min;
    v = std::clamp(v, _min, _max);
    if (_wholeNumbers) v = std::round(v);
    return v;
}

void SliderLogic::SetValue(float value) {
    float v = Clean(value);
    if (v == _value) return;
    // Stored before the callback runs, so a listener reading Value() gets the new number.
    _value = v;
    onValueChanged(v);
}

void SliderLogic::SetValueWithoutNotify(float value) { _value = Clean(value); }

void SliderLogic::SetWholeNumbers(bool value) {
    _wholeNumbers = value;
    SetValue(_value);
}

float SliderLogic::NormalizedValue() const {
    if (_max == _min) return 0;
    return (_value - _min) / (_max - _min);
}

void SliderLogic::SetNormalizedValue(float t) { SetValue(_min + (_max - _min) * std::clamp(t, 0.0f, 1.0f)); }

Rect SliderLogic::FillRect(const Rect& a) const {
    float t = NormalizedValue();
    switch (_direction) {
        case SliderDirection::LeftToRight: return {a.x, a.y, a.width * t, a.height};
        case SliderDirection::RightToLeft: return {a.Right() - a.width * t, a.y, a.width * t, a.height};
        case SliderDirection::TopToBottom: return {a.x, a.y, a.width, a.height * t};
        case SliderDirection::BottomToTop: return {a.x, a.Bottom() - a.height * t, a.width, a.height * t};
    }
    return a;
}

Vec2 SliderLogic::HandleCenter(const Rect& a) const {
    Rect f = FillRect(a);
    switch (_direction) {
        case SliderDirection::LeftToRight: return {f.Right(), a.Center().y};
        case SliderDirection::RightToLeft: return {f.Left(), a.Center().y};
        case SliderDirection::TopToBottom: return {a.Center().x, f.Bottom()};
        case SliderDirection::BottomToTop: return {a.Center().x, f.Top()};
    }
    return a.Center();
}

float SliderLogic::NormalizedAt(const Rect& a, Vec2 p) const {
    // Position 150 on a length of 200 starting at 100 gives 0.25; an area without length gives 0
    // instead of dividing by zero.
    auto frac = [](float v, float lo, float len) { return len > 0 ? std::clamp((v - lo) / len, 0.0f, 1.0f) : 0.0f; };
    switch (_direction) {
        case SliderDirection::LeftToRight: return frac(p.x, a.x, a.width);
        case SliderDirection::RightToLeft: return 1 - frac(p.x, a.x, a.width);
        case SliderDirection::TopToBottom: return frac(p.y, a.y, a.height);
        case SliderDirection::BottomToTop: return 1 - frac(p.y, a.y, a.height);
    }
    return 0;
}

void SliderLogic::OnPointerDown(PointerEvent& e) {
    if (_interactable) SetNormalizedValue(NormalizedAt(_area, e.position));
}

void SliderLogic::OnDrag(PointerEvent& e) {
    if (_interactable) SetNormalizedValue(NormalizedAt(_area, e.position));
}

}  // namespace engine::ui
