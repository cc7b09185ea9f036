/*
 * Checks layout arithmetic against numbers worked out by hand: anchored rectangles, canvas
 * scaling, nested canvas groups, lists, grids and focus moves. Parent areas, child sizes and
 * settings go in, and rectangles, sizes or indices come out. SetSize instead writes into the
 * rectangle it is given, and the scaler remembers its output size between calls. The y axis points
 * down, so an anchor or pivot of 0 means the left or top edge and 1 the right or bottom.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rect.h"

namespace engine::ui {
namespace {

void ExpectRect(const Rect& a, const Rect& b) {
    EXPECT_FLOAT_EQ(a.x, b.x);
    EXPECT_FLOAT_EQ(a.y, b.y);
    EXPECT_FLOAT_EQ(a.width, b.width);
    EXPECT_FLOAT_EQ(a.height, b.height);
}

TEST(LayoutRect, AnchorsPivotAndSize) {
    const Rect parent{0, 0, 540, 960};
    struct Case { LayoutRect l; Rect expected; };
    // A pinned box starts at anchor point plus offset minus pivot times size. In the third case x
    // is 540 - 10 - 100 = 430 and y is 960 - 10 - 50 = 900. The first uses the default pivot in
    // the middle: 270 - 50 = 220. The last one stretches with insets in the order left, top,
    // right, bottom, so 540 - 10 - 30 = 500 wide.
    const Case cases[] = {
        {LayoutRect::Pinned({0.5f, 0.5f}, {100, 50}), {220, 455, 100, 50}},
        {LayoutRect::Pinned({0, 0}, {100, 50}, {10, 20}, {0, 0}), {10, 20, 100, 50}},
        {LayoutRect::Pinned({1, 1}, {100, 50}, {-10, -10}, {1, 1}), {430, 900, 100, 50}},
        {LayoutRect::Pinned({0.5f, 1}, {200, 80}, {0, 0}, {0.5f, 1}), {170, 880, 200, 80}},
        {LayoutRect::Stretch(), {0, 0, 540, 960}},
        {LayoutRect::Stretch(10, 20, 30, 40), {10, 20, 500, 900}},
    };
    for (auto& c : cases) ExpectRect(ComputeRect(parent, c.l), c.expected);
}

TEST(LayoutRect, StretchingFollowsTheParent) {
    LayoutRect bar;
    bar.anchorMin = {0, 1};
    bar.anchorMax = {1, 1};
    bar.pivot = {0.5f, 1};
    // Where the anchors differ, sizeDelta is added to the span between them: 540 - 20 = 520 wide.
    // Where they coincide, it is the size itself, 100 high, and the pivot of 1 rests the bar on
    // the parent's bottom edge.
    bar.sizeDelta = {-20, 100};
    ExpectRect(ComputeRect({0, 0, 540, 960}, bar), {10, 860, 520, 100});
    ExpectRect(ComputeRect({0, 0, 1000, 500}, bar), {10, 400, 980, 100});
    // The new size is resolved against the parent passed in. With the pivot at 0.5 and 1, a width
    // of 500 in 1000 starts at 250, and the bottom edge stays at 500.
    SetSize(bar, {0, 0, 1000, 500}, {500, 50});
    ExpectRect(ComputeRect({0, 0, 1000, 500}, bar), {250, 450, 500, 50});
}

TEST(LayoutRect, ScaleGrowsAroundThePivot) {
    ExpectRect(ScaledRect({100, 100, 100, 100}, {0.5f, 0.5f}, {1.2f, 1.2f}), {90, 90, 120, 120});
    ExpectRect(ScaledRect({100, 100, 100, 100}, {0, 0}, {2, 2}), {100, 100, 200, 200});
    // A negative scale mirrors the box about its left edge at 100. The result still has a positive
    // width and so starts at 0.
    ExpectRect(ScaledRect({100, 100, 100, 100}, {0, 0}, {-1, 1}), {0, 100, 100, 100});
}

TEST(CanvasScaler, LetterboxesAndMapsBothWays) {
    struct Case { Vec2 output; float scale; Rect viewport; };
    // The smaller of the two ratios to a 540 x 960 canvas wins, so the whole canvas fits. For 1920
    // x 1080 that is 1080 / 960 = 1.125; the width becomes 607.5, and each side bar (1920 - 607.5)
    // / 2 = 656.25.
    const Case cases[] = {
        {{540, 960}, 1, {0, 0, 540, 960}},
        {{1080, 1920}, 2, {0, 0, 1080, 1920}},
        {{1920, 1080}, 1.125f, {656.25f, 0, 607.5f, 1080}},  // landscape: bars left and right
        {{540, 1200}, 1, {0, 120, 540, 960}},                // taller: bars above and below
    };
    for (auto& c : cases) {
        CanvasScaler s;
        s.SetOutputSize(c.output);
        EXPECT_FLOAT_EQ(s.ScaleFactor(), c.scale);
        ExpectRect(s.Viewport(), c.viewport);
        Vec2 p{123, 456};
        Vec2 back = s.OutputToCanvas(s.CanvasToOutput(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
}

TEST(CanvasGroup, NestedGroupsMultiplyAndAnd) {
    CanvasGroupState parent{0.5f, true, true, false};
    CanvasGroupState child{0.5f, false, true, false};
    auto c = Combine(parent, child);
    EXPECT_FLOAT_EQ(c.alpha, 0.25f);
    EXPECT_FALSE(c.interactable);
    EXPECT_TRUE(c.blocksPointer);
    // The last flag makes a group ignore its parents, so its 0.9 is not multiplied by the 0.25
    // above it.
    CanvasGroupState loner{0.9f, true, true, true};
    EXPECT_FLOAT_EQ(Combine(c, loner).alpha, 0.9f);
}

TEST(LayoutGroups, VerticalListWithPaddingAndSpacing) {
    LinearLayoutSettings s;
    s.padding = {10, 10, 10, 10};
    s.spacing = 5;
    const Vec2 sizes[] = {{50, 20}, {80, 30}, {60, 10}};
    // Each child starts after the previous height and the spacing: 10 + 20 + 5 = 35, then 35 + 30
    // + 5 = 70. The preferred size takes the widest child, 80 + 20 of padding = 100, and sums the
    // heights: 60 + 10 + 20 = 90.
    auto r = ArrangeLinear({0, 0, 200, 200}, sizes, s);
    ExpectRect(r[0], {10, 10, 50, 20});
    ExpectRect(r[1], {10, 35, 80, 30});
    ExpectRect(r[2], {10, 70, 60, 10});
    auto fit = LinearPreferredSize(sizes, s);
    EXPECT_FLOAT_EQ(fit.x, 100);
    EXPECT_FLOAT_EQ(fit.y, 90);
}

TEST(LayoutGroups, HorizontalBarExpandsAndCentres) {
    LinearLayoutSettings s;
    s.vertical = false;
    s.controlChildWidth = true;
    s.controlChildHeight = true;
    s.expandWidth = true;
    s.expandHeight = true;
    const Vec2 tabs[] = {{10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}};
    // With size control and expansion on, the children's own 10 x 10 gives way to equal shares of
    // 540 / 5 = 108 and the full height.
    auto r = ArrangeLinear({0, 860, 540, 100}, tabs, s);
    for (int i = 0; i < 5; ++i) ExpectRect(r[i], {i * 108.0f, 860, 108, 100});

    LinearLayoutSettings centred;
    centred.vertical = false;
    centred.childAlignment = {0.5f, 0.5f};
    const Vec2 two[] = {{100, 40}, {100, 20}};
    // The row is 200 wide and starts at (300 - 200) / 2 = 50. Across the row each child is centred
    // by its own height, giving 30 and 40.
    auto c = ArrangeLinear({0, 0, 300, 100}, two, centred);
    ExpectRect(c[0], {50, 30, 100, 40});
    ExpectRect(c[1], {150, 40, 100, 20});
}

TEST(LayoutGroups, ReverseOrder) {
    LinearLayoutSettings s;
    s.reverse = true;
    const Vec2 sizes[] = {{10, 10}, {10, 20}};
    // Results keep the index of their child; the placement alone is reversed, so r[1] sits on top
    // and r[0] follows at 20.
    auto r = ArrangeLinear({0, 0, 100, 100}, sizes, s);
    ExpectRect(r[1], {0, 0, 10, 20});
    ExpectRect(r[0], {0, 20, 10, 10});
}

TEST(LayoutGroups, GridWithAFixedColumnCount) {
    GridLayoutSettings g;
    g.cellSize = {150, 200};
    g.spacing = {10, 20};
    g.padding = {15, 5, 15, 5};
    g.constraint = GridConstraint::FixedColumnCount;
    g.constraintCount = 3;
    // A column step is 150 + 10 and a row step 200 + 20, so cell 2 starts at 15 + 320 = 335 and
    // cell 6, alone in the third row, at 5 + 440 = 445. The area's height of 0 does not limit the
    // rows.
    auto r = ArrangeGrid({0, 0, 500, 0}, 7, g);
    ASSERT_EQ(r.size(), 7u);
    ExpectRect(r[0], {15, 5, 150, 200});
    ExpectRect(r[2], {335, 5, 150, 200});
    ExpectRect(r[3], {15, 225, 150, 200});
    ExpectRect(r[6], {15, 445, 150, 200});
    auto size = GridPreferredSize(7, {500, 0}, g);
    EXPECT_FLOAT_EQ(size.y, 5 + 3 * 200 + 2 * 20 + 5);
    EXPECT_EQ(ComputeGridShape(7, {500, 0}, g).rows, 3);
}

TEST(LayoutGroups, FlexibleGridFitsWhatTheWidthAllows) {
    GridLayoutSettings g;
    g.cellSize = {100, 100};
    g.spacing = {10, 10};
    EXPECT_EQ(ComputeGridShape(10, {429, 0}, g).columns, 3);  // four need 4 x 100 + 3 x 10 = 430
    EXPECT_EQ(ComputeGridShape(10, {430, 0}, g).columns, 4);
    // Ten cells in four columns take two full rows and a partial third. With no cells the shape
    // has no columns, whatever the width allows.
    EXPECT_EQ(ComputeGridShape(10, {430, 0}, g).rows, 3);
    EXPECT_EQ(ComputeGridShape(0, {430, 0}, g).columns, 0);
    EXPECT_TRUE(ArrangeGrid({0, 0, 100, 100}, 0, g).empty());
}

TEST(FocusNavigation, ArrowsPickTheNearestInThatDirection) {
    // A 3 x 2 grid of buttons:  0 1 2 / 3 4 5
    std::vector<Rect> items;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) items.push_back({col * 100.0f, row * 100.0f, 80, 80});
    struct Case { int from; FocusMove move; int to; };
    // Next and Previous wrap around the ends, while an arrow with nothing ahead stays put. From
    // -1, meaning no focus yet, Down enters at the first item and Previous at the last. An empty
    // list answers -1.
    const Case cases[] = {
        {0, FocusMove::Right, 1}, {1, FocusMove::Down, 4}, {4, FocusMove::Left, 3}, {3, FocusMove::Up, 0},
        {2, FocusMove::Right, 2},  // nothing further: stays
        {5, FocusMove::Next, 0},   {0, FocusMove::Previous, 5}, {-1, FocusMove::Down, 0}, {-1, FocusMove::Previous, 5},
    };
    for (auto& c : cases) EXPECT_EQ(NextFocus(items, c.from, c.move), c.to) << c.from;
    EXPECT_EQ(NextFocus({}, 0, FocusMove::Next), -1);
}

}  // namespace
}  // namespace engine::ui
