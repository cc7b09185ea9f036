#pragma once
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider_logic.h"

namespace engine::ui {

// A value shown as a fill (a health bar, a card progress); the fill object's anchors follow the
// value, so the fill stretches with the slider whatever its size.
class Slider : public scene::Component, public IPointerHandler {
public:
    SliderLogic logic;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;

    float Value() const { return logic.Value(); }
    void SetValue(float v) { logic.SetValue(v); }
    float MinValue() const { return logic.Min(); }
    float MaxValue() const { return logic.Max(); }
    void SetRange(float min, float max) { logic.SetRange(min, max); }
    signals::Callback<float>& OnValueChanged() { return logic.onValueChanged; }

    std::uint32_t HandledEvents() const override { return logic.HandledEvents(); }
    void OnPointerDown(PointerEvent& e) override;
    void OnBeginDrag(PointerEvent& e) override { OnDrag(e); }
    void OnDrag(PointerEvent& e) override;

    // Places fill and handle for the current value (the interface pass calls it before layout).
    void ApplyVisuals();
    void FromJson(scene::FieldReader& fields) override;
};

}  // namespace engine::ui
