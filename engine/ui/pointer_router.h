#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/ui/hit_list.h"

namespace engine::ui {

// Turns raw pointer input into widget events:
//   down  -> OnPointerDown on the first handler of the hit chain that takes it
//   move  -> past dragThreshold: OnBeginDrag/OnDrag on the chain's drag handler; if that is not
//            the pressed widget, the press ends there (OnPointerUp, no click)
//   up    -> OnPointerUp to the pressed widget; OnPointerClick when it is still under the
//            pointer and no drag began; OnEndDrag to the dragged one
// Sources are asked topmost first; the first that is hit takes the pointer, even when what it
// hit is not interactable (a dimmed panel still blocks what lies under it).
class PointerRouter {
public:
    float dragThreshold = 10;  // canvas units

    void AddSource(IHitSource* source) { _sources.push_back(source); }
    void RemoveSource(IHitSource* source);

    void Down(int pointerId, PointerButton button, Vec2 canvas, Vec2 screen);
    void Move(int pointerId, Vec2 canvas, Vec2 screen);
    void Up(int pointerId, Vec2 canvas, Vec2 screen);
    void Scroll(Vec2 canvas, Vec2 screen, Vec2 wheel);
    // Drops every press without clicks (focus lost, window hidden).
    void CancelAll();

    bool IsPressed(int pointerId) const { return _pointers.contains(pointerId); }

private:
    struct Held {
        IPointerHandler* handler = nullptr;
        std::weak_ptr<const int> alive;
        IPointerHandler* Get() const { return handler && !alive.expired() ? handler : nullptr; }
        void Set(IPointerHandler* h) {
            handler = h;
            alive = h ? h->PointerAliveToken() : std::weak_ptr<const int>();
        }
    };
    struct Pointer {
        PointerEvent event;
        Held down, click, drag;
        bool upSent = false;
    };
    std::optional<HitTarget> HitAt(Vec2 canvas, Vec2 screen);

    std::vector<IHitSource*> _sources;
    std::map<int, Pointer> _pointers;
};

}  // namespace engine::ui
