#pragma once
#include "engine/signals/callback.h"
#include "engine/ui/pointer_event.h"

namespace engine::ui {

// An area that only reports pointer-down events, with the event (a tappable text or background).
// Listeners without arguments hear it before those that take the event.
class PointerDownAreaLogic : public IPointerHandler {
public:
    signals::Callback<> onDown;
    signals::Callback<const PointerEvent&> onDownEvent;

    std::uint32_t HandledEvents() const override { return kPointerDown; }
    void OnPointerDown(PointerEvent& e) override {
        onDown();
        onDownEvent(e);
    }
};

}  // namespace engine::ui
