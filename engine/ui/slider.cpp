/*
 * Ties a slider's logic to the scene: pointer events go to it with the slider's current rectangle,
 * its value comes back as anchors for fill and handle, and its settings are loaded from fields.
 * Value, range and direction live in the logic alone, so a change shows only once ApplyVisuals has
 * run again.
 */
#include "engine/ui/slider.h"

#include "engine/scene/field_reader.h"
#include "engine/scene/scene_object.h"

namespace engine::ui {

void Slider::OnPointerDown(PointerEvent& e) {
    // The logic turns the pointer position into a value against this rectangle, so it has to be
    // set before the event is passed on.
    if (auto* rt = GetComponent<RectTransform>()) logic.SetArea(rt->DrawnRect());
    logic.OnPointerDown(e);
}

void Slider::OnDrag(PointerEvent& e) {
    if (auto* rt = GetComponent<RectTransform>()) logic.SetArea(rt->DrawnRect());
    logic.OnDrag(e);
}

void Slider::ApplyVisuals() {
    // The fill's anchors are the filled fraction of the slider: a unit rectangle run through
    // the same fill rule.
    Rect unit = logic.FillRect({0, 0, 1, 1});
    if (fill) {
        fill->layout.anchorMin = {unit.x, unit.y};
        fill->layout.anchorMax = {unit.Right(), unit.Bottom()};
        fill->layout.sizeDelta = {0, 0};
        fill->layout.anchoredPosition = {0, 0};
    }
    if (handle) {
        Vec2 c = logic.HandleCenter({0, 0, 1, 1});
        handle->layout.anchorMin = c;
        handle->layout.anchorMax = c;
        handle->layout.anchoredPosition = {0, 0};
    }
}

void Slider::FromJson(scene::FieldReader& f) {
    float min = 0, max = 1, value = 0;
    f.Read("minValue", min);
    f.Read("maxValue", max);
    // The range goes in before the value: a 5 meant for 0..10 would otherwise be clamped to the
    // default maximum of 1.
    logic.SetRange(min, max);
    bool whole = false;
    if (f.Read("wholeNumbers", whole)) logic.SetWholeNumbers(whole);
    if (f.Read("value", value)) logic.SetValueWithoutNotify(value);
    bool interactable = true;
    if (f.Read("interactable", interactable)) logic.SetInteractable(interactable);
    SliderDirection direction{};
    if (f.Read("direction", direction)) logic.SetDirection(direction);
    f.ReadRef("fill", fill);
    f.ReadRef("handle", handle);
}

}  // namespace engine::ui
