#pragma once
#include <cstdint>
#include <memory>

#include "engine/ui/geometry.h"

namespace engine::ui {

enum class PointerButton { Left, Right, Middle, Touch };

// One pointer's event as widgets see it. Positions are in canvas units (the reference
// resolution), so widget code never deals with window pixels.
struct PointerEvent {
    int pointerId = 0;  // 0 the mouse, fingers from 1
    PointerButton button = PointerButton::Left;
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;            // since the last event of this pointer
    Vec2 screenPosition;   // output pixels, for world ray casts
    Vec2 scrollDelta;      // wheel: lines, positive up and right
    int clickCount = 0;
    // Who drew what was pressed: a camera for world objects, null for screen canvases.
    const void* pressCamera = nullptr;
    bool dragging = false;
    bool eligibleForClick = false;
};

enum PointerEvents : std::uint32_t {
    kPointerDown = 1u << 0,
    kPointerUp = 1u << 1,
    kPointerClick = 1u << 2,
    kPointerDrag = 1u << 3,  // begin, drag and end
    kPointerScroll = 1u << 4,
};

// A widget that takes pointer events. HandledEvents says which it wants, so that an event
// climbs from the widget under the pointer to the first of its parents that takes it (a drag
// on a button inside a scroll view scrolls the view).
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual std::uint32_t HandledEvents() const = 0;
    virtual void OnPointerDown(PointerEvent&) {}
    virtual void OnPointerUp(PointerEvent&) {}
    virtual void OnPointerClick(PointerEvent&) {}
    virtual void OnBeginDrag(PointerEvent&) {}
    virtual void OnDrag(PointerEvent&) {}
    virtual void OnEndDrag(PointerEvent&) {}
    virtual void OnScroll(PointerEvent&) {}

    // Lets the router notice a handler that went away between a press and its release.
    std::weak_ptr<const int> PointerAliveToken() const { return _alive; }

private:
    std::shared_ptr<const int> _alive = std::make_shared<const int>(0);
};

}  // namespace engine::ui
