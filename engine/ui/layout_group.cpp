/*
 * Turns child sizes, or a child count, into rectangles for lists and grids, keeping no state
 * between calls. The linear functions work on a main axis (y when vertical) and a cross axis, so
 * the same code serves rows and columns. For grids, ComputeGridShape settles columns and rows
 * first; the preferred size and the arrangement both build on it, so they agree when given the
 * same container size.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {
float Main(Vec2 v, bool vertical) { return vertical ? v.y : v.x; }
float Cross(Vec2 v, bool vertical) { return vertical ? v.x : v.y; }
}  // namespace

Vec2 LinearPreferredSize(std::span<const Vec2> sizes, const LinearLayoutSettings& s) {
    float main = 0, cross = 0;
    for (auto& c : sizes) {
        main += Main(c, s.vertical);
        cross = std::max(cross, Cross(c, s.vertical));
    }
    // Gaps lie only between children: three of 20 with spacing 5 need 70 before padding. The empty
    // check matters because size() - 1 is unsigned and would wrap to a huge number.
    if (!sizes.empty()) main += s.spacing * static_cast<float>(sizes.size() - 1);
    float w = (s.vertical ? cross : main) + s.padding.left + s.padding.right;
    float h = (s.vertical ? main : cross) + s.padding.top + s.padding.bottom;
    return {w, h};
}

std::vector<Rect> ArrangeLinear(const Rect& container, std::span<const Vec2> sizes, const LinearLayoutSettings& s) {
    const bool v = s.vertical;
    Rect inner = Rect::FromEdges(container.Left() + s.padding.left, container.Top() + s.padding.top,
                                 container.Right() - s.padding.right, container.Bottom() - s.padding.bottom);
    const float innerMain = Main(inner.Size(), v);
    const float innerCross = Cross(inner.Size(), v);
    const bool controlMain = v ? s.controlChildHeight : s.controlChildWidth;
    const bool controlCross = v ? s.controlChildWidth : s.controlChildHeight;
    const bool expandMain = v ? s.expandHeight : s.expandWidth;
    const bool expandCross = v ? s.expandWidth : s.expandHeight;
    const float alignMain = Main(s.childAlignment, v);
    const float alignCross = Cross(s.childAlignment, v);

    std::vector<float> mains(sizes.size()), crosses(sizes.size());
    float total = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        mains[i] = Main(sizes[i], v);
        crosses[i] = Cross(sizes[i], v);
        total += mains[i];
    }
    float spacing = sizes.empty() ? 0 : s.spacing * static_cast<float>(sizes.size() - 1);
    float spare = innerMain - total - spacing;
    // Expanding needs control of the same axis, and it only grows children. With 300 of room, two
    // children of 100 and spacing 20, spare is 80 and each becomes 140. Spare is then zeroed so
    // that alignment does not shift children that already fill the room.
    if (controlMain && expandMain && spare > 0 && !sizes.empty()) {
        for (auto& m : mains) m += spare / static_cast<float>(sizes.size());
        spare = 0;
    }
    // Children that overflow start at the leading edge, whatever the alignment.
    float offset = spare > 0 ? spare * alignMain : 0;

    std::vector<Rect> out(sizes.size());
    float cursor = offset;
    for (std::size_t k = 0; k < sizes.size(); ++k) {
        // Reversing changes the order in which children take their places, but each result stays
        // at its child's own index, so callers can match rectangles to sizes.
        std::size_t i = s.reverse ? sizes.size() - 1 - k : k;
        float cross = (controlCross && expandCross) ? innerCross : crosses[i];
        // Not clamped, unlike the main axis: a child of 120 in a room of 100, aligned at 0.5,
        // starts at -10 and sticks out equally on both sides.
        float crossPos = (innerCross - cross) * alignCross;
        float mainPos = cursor;
        cursor += mains[i] + s.spacing;
        if (v) {
            out[i] = {inner.x + crossPos, inner.y + mainPos, cross, mains[i]};
        } else {
            out[i] = {inner.x + mainPos, inner.y + crossPos, mains[i], cross};
        }
    }
    return out;
}

GridShape ComputeGridShape(int count, Vec2 containerSize, const GridLayoutSettings& s) {
    if (count <= 0) return {0, 0};
    int n = std::max(1, s.constraintCount);
    auto fits = [](float room, float cell, float gap) {
        if (cell + gap <= 0) return 1;
        // n cells have only n - 1 gaps, so one gap is added to the room before dividing: room 320,
        // cell 100 and gap 10 give 330 / 110 = 3. The small extra keeps float rounding from losing
        // a cell that just fits, and the minimum of 1 keeps the divisions below valid.
        return std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))));
    };
    int columns = 1;
    int rows = 1;
    switch (s.constraint) {
        case GridConstraint::FixedColumnCount:
            columns = std::min(n, count);
            // Division rounded up: 7 children in 3 columns need 3 rows.
            rows = (count + n - 1) / n;
            break;
        case GridConstraint::FixedRowCount:
            rows = std::min(n, count);
            columns = (count + n - 1) / n;
            break;
        case GridConstraint::Flexible: {
            // The fill direction decides which container side limits the grid; the other count
            // follows from the number of children and may overflow.
            if (s.fillRowsFirst) {
                columns = std::min(count, fits(containerSize.x - s.padding.left - s.padding.right, s.cellSize.x, s.spacing.x));
                rows = (count + columns - 1) / columns;
            } else {
                rows = std::min(count, fits(containerSize.y - s.padding.top - s.padding.bottom, s.cellSize.y, s.spacing.y));
                columns = (count + rows - 1) / rows;
            }
            break;
        }
    }
    return {columns, rows};
}

Vec2 GridPreferredSize(int count, Vec2 containerSize, const GridLayoutSettings& s) {
    GridShape g = ComputeGridShape(count, containerSize, s);
    // Zero cells take no room, rather than minus one gap.
    auto extent = [](int n, float cell, float gap) { return n > 0 ? n * cell + (n - 1) * gap : 0.0f; };
    return {extent(g.columns, s.cellSize.x, s.spacing.x) + s.padding.left + s.padding.right,
            extent(g.rows, s.cellSize.y, s.spacing.y) + s.padding.top + s.padding.bottom};
}

std::vector<Rect> ArrangeGrid(const Rect& container, int count, const GridLayoutSettings& s) {
    std::vector<Rect> out;
    if (count <= 0) return out;
    GridShape g = ComputeGridShape(count, container.Size(), s);
    Vec2 used = GridPreferredSize(count, container.Size(), s);
    Vec2 spare{container.width - used.x, container.height - used.y};
    // Alignment moves the whole grid as one block, and a grid larger than its container stays at
    // the padded top left.
    Vec2 origin{container.x + s.padding.left + std::max(0.0f, spare.x) * s.childAlignment.x,
                container.y + s.padding.top + std::max(0.0f, spare.y) * s.childAlignment.y};
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Child 4 lands in column 1, row 1 when filling rows of 3 columns, but in column 2, row 0
        // when filling columns of 2 rows.
        int col = s.fillRowsFirst ? i % g.columns : i / g.rows;
        int row = s.fillRowsFirst ? i / g.columns : i % g.rows;
        out.push_back({origin.x + col * (s.cellSize.x + s.spacing.x), origin.y + row * (s.cellSize.y + s.spacing.y),
                       s.cellSize.x, s.cellSize.y});
    }
    return out;
}

}  // namespace engine::ui
