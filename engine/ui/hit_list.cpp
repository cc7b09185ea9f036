/*
 * Finds the topmost entry under a point and gathers the handlers an event can climb through from
 * there.
 */
#include "engine/ui/hit_list.h"

namespace engine::ui {

int HitList::TopmostAt(Vec2 p) const {
    for (int i = static_cast<int>(_entries.size()) - 1; i >= 0; --i) {
        const HitEntry& e = _entries[i];
        // A skipped entry does not end the search, so entries drawn below it can still take the
        // point.
        if (!e.raycastTarget || !e.blocksPointer) continue;
        if (e.clip && !e.clip->Contains(p)) continue;
        if (e.rect.Contains(p)) return i;
    }
    return -1;
}

std::optional<HitTarget> HitList::Hit(Vec2 canvasPosition, Vec2) {
    int i = TopmostAt(canvasPosition);
    if (i < 0) return std::nullopt;
    HitTarget t;
    t.interactable = _entries[i].interactable;
    // Parents add their handlers even when they are not raycast targets themselves.
    for (int k = i; k >= 0; k = _entries[k].parent) {
        if (_entries[k].handler) t.chain.push_back(_entries[k].handler);
        if (_entries[k].parent >= k) break;  // parents come first; anything else is a broken list
    }
    return t;
}

}  // namespace engine::ui
