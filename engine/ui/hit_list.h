#pragma once
#include <optional>
#include <vector>

#include "engine/ui/geometry.h"
#include "engine/ui/pointer_event.h"

namespace engine::ui {

// What a pointer landed on: the widget's handler chain (the widget first, then its parents that
// take pointer events), whether its groups let it be used, and who drew it.
struct HitTarget {
    std::vector<IPointerHandler*> chain;
    bool interactable = true;
    const void* camera = nullptr;

    IPointerHandler* First(std::uint32_t kind) const {
        for (auto* h : chain) {
            if (h && (h->HandledEvents() & kind)) return h;
        }
        return nullptr;
    }
};

// A layer that can be hit: the screen canvases, then the world. The router asks them in order.
class IHitSource {
public:
    virtual ~IHitSource() = default;
    virtual std::optional<HitTarget> Hit(Vec2 canvasPosition, Vec2 screenPosition) = 0;
};

struct HitEntry {
    Rect rect;               // as drawn, canvas units
    std::optional<Rect> clip;  // the masks above it, intersected
    bool raycastTarget = true; // false: pointers pass through it (its children may still be hit)
    bool blocksPointer = true; // from its canvas groups
    bool interactable = true;  // from its canvas groups
    IPointerHandler* handler = nullptr;
    int parent = -1;           // index of the nearest parent entry, for bubbling
};

// The widgets of screen canvases in drawing order (last drawn is on top), rebuilt each frame.
class HitList : public IHitSource {
public:
    void Clear() { _entries.clear(); }
    int Add(const HitEntry& e) {
        _entries.push_back(e);
        return static_cast<int>(_entries.size()) - 1;
    }
    const std::vector<HitEntry>& Entries() const { return _entries; }
    // Index of the topmost entry that takes the point, or -1.
    int TopmostAt(Vec2 point) const;
    std::optional<HitTarget> Hit(Vec2 canvasPosition, Vec2 screenPosition) override;

private:
    std::vector<HitEntry> _entries;
};

}  // namespace engine::ui
