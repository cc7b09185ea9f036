#pragma once
#include "engine/scene/component.h"
#include "engine/ui/pointer_down_area_logic.h"

namespace engine::ui {

// An interface object that reports pointer-down events with their position (a tappable text).
// It needs a graphic on the object or under it to catch pointers.
class PointerDownArea : public scene::Component, public IPointerHandler {
public:
    PointerDownAreaLogic logic;

    signals::Callback<>& OnDown() { return logic.onDown; }
    signals::Callback<const PointerEvent&>& OnDownEvent() { return logic.onDownEvent; }

    std::uint32_t HandledEvents() const override { return logic.HandledEvents(); }
    void OnPointerDown(PointerEvent& e) override { logic.OnPointerDown(e); }
};

}  // namespace engine::ui
