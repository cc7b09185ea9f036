/*
 * Picks the item that gets the focus next, from the item rectangles and the current index alone.
 * Next and Previous walk the indices in a ring, while arrow moves score the other items by the
 * distance between centres.
 */
#include "engine/ui/focus_navigation.h"

#include <cmath>
#include <limits>

namespace engine::ui {

int NextFocus(std::span<const Rect> items, int current, FocusMove move) {
    const int n = static_cast<int>(items.size());
    if (n == 0) return -1;
    // With no valid current item, Previous starts at the last item and every other move, arrows
    // included, at the first.
    if (current < 0 || current >= n) return move == FocusMove::Previous ? n - 1 : 0;
    if (move == FocusMove::Next) return (current + 1) % n;
    // Adding n keeps the remainder from going negative: with four items, index 0 gives 3.
    if (move == FocusMove::Previous) return (current + n - 1) % n;

    Vec2 dir{0, 0};
    switch (move) {
        case FocusMove::Up: dir = {0, -1}; break;
        case FocusMove::Down: dir = {0, 1}; break;
        case FocusMove::Left: dir = {-1, 0}; break;
        case FocusMove::Right: dir = {1, 0}; break;
        default: break;
    }
    Vec2 from = items[current].Center();
    int best = current;
    float bestScore = std::numeric_limits<float>::max();
    for (int i = 0; i < n; ++i) {
        if (i == current) continue;
        Vec2 d = items[i].Center() - from;
        float along = d.x * dir.x + d.y * dir.y;
        // Drops items behind or level with the current one; if none is left, best is still
        // current.
        if (along <= 0.5f) continue;
        float across = std::abs(d.x * dir.y - d.y * dir.x);
        // Straight ahead beats diagonal: sideways distance weighs double.
        float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

}  // namespace engine::ui
