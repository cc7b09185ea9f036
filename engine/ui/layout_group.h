#pragma once
#include <span>
#include <vector>

#include "engine/ui/geometry.h"

// Automatic placement of a container's children: rows, columns and grids (a card grid, a tab
// bar, a list in a scroll view). The functions compute rectangles; the layout-group components
// write them to the children.
namespace engine::ui {

struct Padding {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Padding&) const = default;
};

struct LinearLayoutSettings {
    bool vertical = true;
    Padding padding;
    float spacing = 0;
    Vec2 childAlignment{0, 0};  // where the children sit when they do not fill: 0 start .. 1 end
    bool controlChildWidth = false;   // set the cross or main size instead of keeping the child's
    bool controlChildHeight = false;
    bool expandWidth = false;   // share out the spare room (main axis) / fill the cross axis
    bool expandHeight = false;
    bool reverse = false;
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

struct GridLayoutSettings {
    Padding padding;
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
    bool fillRowsFirst = true;  // left to right, then down (false: down, then right)
    Vec2 childAlignment{0, 0};
};

// The rectangles of children with the given sizes inside the container.
std::vector<Rect> ArrangeLinear(const Rect& container, std::span<const Vec2> childSizes, const LinearLayoutSettings& s);
// The container size that holds them all (a content fitter's answer).
Vec2 LinearPreferredSize(std::span<const Vec2> childSizes, const LinearLayoutSettings& s);

// Columns and rows a grid uses for count children in a container of the given width/height.
struct GridShape {
    int columns = 0;
    int rows = 0;
};
GridShape ComputeGridShape(int count, Vec2 containerSize, const GridLayoutSettings& s);
std::vector<Rect> ArrangeGrid(const Rect& container, int count, const GridLayoutSettings& s);
Vec2 GridPreferredSize(int count, Vec2 containerSize, const GridLayoutSettings& s);

}  // namespace engine::ui
