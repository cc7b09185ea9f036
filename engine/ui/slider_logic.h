#pragma once
#include "engine/data/enum_names.h"
#include "engine/signals/callback.h"
#include "engine/ui/geometry.h"
#include "engine/ui/pointer_event.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight, RightToLeft, TopToBottom, BottomToTop };

// A value between a minimum and a maximum, shown as a fill, set by code (a health bar, a card
// progress) or by pressing and dragging along it when interactable.
class SliderLogic : public IPointerHandler {
public:
    signals::Callback<float> onValueChanged;

    float Min() const { return _min; }
    float Max() const { return _max; }
    float Value() const { return _value; }
    void SetRange(float min, float max);
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool value);
    SliderDirection Direction() const { return _direction; }
    void SetDirection(SliderDirection d) { _direction = d; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }

    // The filled part of the slider's rectangle for the current value.
    Rect FillRect(const Rect& area) const;
    // Where a handle's centre sits.
    Vec2 HandleCenter(const Rect& area) const;
    // The normalised value a point of the rectangle stands for.
    float NormalizedAt(const Rect& area, Vec2 point) const;

    // Pointer input needs the slider's rectangle at the time of the event.
    void SetArea(const Rect& area) { _area = area; }
    std::uint32_t HandledEvents() const override { return _interactable ? (kPointerDown | kPointerDrag) : 0; }
    void OnPointerDown(PointerEvent& e) override;
    void OnBeginDrag(PointerEvent& e) override { OnDrag(e); }
    void OnDrag(PointerEvent& e) override;

private:
    float Clean(float v) const;
    float _min = 0;
    float _max = 1;
    float _value = 0;
    bool _wholeNumbers = false;
    bool _interactable = true;
    SliderDirection _direction = SliderDirection::LeftToRight;
    Rect _area;
};

}  // namespace engine::ui

// The names templates write.
namespace engine::data {

template <>
struct EnumTable<ui::SliderDirection> {
    static constexpr std::string_view kTypeName = "SliderDirection";
    static constexpr EnumEntry<ui::SliderDirection> kEntries[] = {
        {ui::SliderDirection::LeftToRight, "LeftToRight"},
        {ui::SliderDirection::RightToLeft, "RightToLeft"},
        {ui::SliderDirection::TopToBottom, "TopToBottom"},
        {ui::SliderDirection::BottomToTop, "BottomToTop"},
    };
    static std::span<const EnumEntry<ui::SliderDirection>> Entries() { return kEntries; }
};

}  // namespace engine::data
