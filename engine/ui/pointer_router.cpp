/*
 * Keeps one record per pressed pointer id, holding the press event and the handlers picked at
 * press time for down, click and drag. Moves, releases and cancels work from that record rather
 * than from what is under the pointer now; a fresh hit test is made only to confirm a click or to
 * aim the wheel. Handlers are looked up through Get() when they are called, which yields null once
 * their alive token has expired.
 */
#include "engine/ui/pointer_router.h"

#include <algorithm>

namespace engine::ui {

// Drops every entry for the source, so one added twice is gone after a single call.
void PointerRouter::RemoveSource(IHitSource* source) { std::erase(_sources, source); }

std::optional<HitTarget> PointerRouter::HitAt(Vec2 canvas, Vec2 screen) {
    for (auto* s : _sources) {
        if (auto t = s->Hit(canvas, screen)) return t;
    }
    return std::nullopt;
}

void PointerRouter::Down(int id, PointerButton button, Vec2 canvas, Vec2 screen) {
    _pointers.erase(id);
    auto target = HitAt(canvas, screen);
    // No record is kept for such a press, so later moves and the release of this id find nothing
    // and do nothing.
    if (!target || !target->interactable) return;
    Pointer p;
    p.event.pointerId = id;
    p.event.button = button;
    p.event.position = canvas;
    p.event.pressPosition = canvas;
    p.event.screenPosition = screen;
    p.event.pressCamera = target->camera;
    p.event.clickCount = 1;
    p.event.eligibleForClick = true;
    // Each role is resolved on its own and may land on a different handler: a button can take down
    // and click while the list around it takes drag.
    p.down.Set(target->First(kPointerDown));
    p.click.Set(target->First(kPointerClick));
    p.drag.Set(target->First(kPointerDrag));
    auto& stored = _pointers[id] = std::move(p);
    if (auto* h = stored.down.Get()) h->OnPointerDown(stored.event);
}

void PointerRouter::Move(int id, Vec2 canvas, Vec2 screen) {
    auto it = _pointers.find(id);
    if (it == _pointers.end()) return;
    Pointer& p = it->second;
    p.event.delta = canvas - p.event.position;
    p.event.position = canvas;
    p.event.screenPosition = screen;
    IPointerHandler* drag = p.drag.Get();
    if (!drag) return;
    if (!p.event.dragging) {
        // Measured from the press, not the last move, so slow movement adds up: with a threshold
        // of 10, a pointer 6 across and 8 down from its press has length 10 and starts the drag.
        if ((canvas - p.event.pressPosition).Length() < dragThreshold) return;
        p.event.dragging = true;
        drag->OnBeginDrag(p.event);
        // The drag belongs to someone else (a list under a button): the button's press ends here.
        IPointerHandler* down = p.down.Get();
        if (down && down != drag) {
            // Keeps Up and CancelAll from sending a second OnPointerUp for this press.
            p.upSent = true;
            down->OnPointerUp(p.event);
        }
        if (p.click.Get() != drag) p.event.eligibleForClick = false;
        // The callbacks above may have removed the pointer (a cancel from a handler).
        it = _pointers.find(id);
        if (it == _pointers.end()) return;
        drag = it->second.drag.Get();
        if (!drag) return;
    }
    drag->OnDrag(it->second.event);
}

void PointerRouter::Up(int id, Vec2 canvas, Vec2 screen) {
    auto it = _pointers.find(id);
    if (it == _pointers.end()) return;
    // The record leaves the map before any callback, so IsPressed is already false for this id
    // inside the handlers.
    Pointer p = std::move(it->second);
    _pointers.erase(it);
    p.event.delta = canvas - p.event.position;
    p.event.position = canvas;
    p.event.screenPosition = screen;
    if (!p.upSent) {
        if (auto* h = p.down.Get()) h->OnPointerUp(p.event);
    }
    if (p.event.eligibleForClick && !p.event.dragging) {
        if (auto* click = p.click.Get()) {
            // The pressed handler may sit anywhere in the chain now under the pointer, not just
            // first.
            auto target = HitAt(canvas, screen);
            if (target && target->interactable &&
                std::find(target->chain.begin(), target->chain.end(), click) != target->chain.end()) {
                click->OnPointerClick(p.event);
            }
        }
    }
    if (p.event.dragging) {
        if (auto* d = p.drag.Get()) d->OnEndDrag(p.event);
    }
}

void PointerRouter::Scroll(Vec2 canvas, Vec2 screen, Vec2 wheel) {
    auto target = HitAt(canvas, screen);
    if (!target || !target->interactable) return;
    if (auto* h = target->First(kPointerScroll)) {
        PointerEvent e;
        e.position = canvas;
        e.pressPosition = canvas;
        e.screenPosition = screen;
        e.scrollDelta = wheel;
        e.pressCamera = target->camera;
        h->OnScroll(e);
    }
}

void PointerRouter::CancelAll() {
    // Taken out first, so a handler that calls back into the router finds no held pointers while
    // this loop runs.
    auto pointers = std::move(_pointers);
    _pointers.clear();
    for (auto& [id, p] : pointers) {
        if (!p.upSent) {
            if (auto* h = p.down.Get()) h->OnPointerUp(p.event);
        }
        if (p.event.dragging) {
            if (auto* d = p.drag.Get()) d->OnEndDrag(p.event);
        }
    }
}

}  // namespace engine::ui
