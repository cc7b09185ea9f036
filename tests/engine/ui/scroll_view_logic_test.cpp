/*
 * Drives the scrolling logic with made-up pointer events and fixed frames, with no window or
 * drawing. A drag feeds positions in and Update advances time; glide, spring back and snapping
 * then play out over the frames that follow. Positions are offsets that grow as the content moves
 * up, from 0 at the top to content size minus viewport size at the end. Settings are changed
 * before the drag so that each test isolates one behaviour.
 */
#include "engine/ui/scroll_view_logic.h"

#include <gtest/gtest.h>

namespace engine::ui {
namespace {

constexpr float kFrame = 1.0f / 60;

// A 200-high viewport over 1000 of content.
struct List : ScrollViewLogic {
    explicit List(ScrollMovement movement = ScrollMovement::Elastic) {
        settings.movement = movement;
        SetViewportSize({100, 200});
        SetContentSize({100, 1000});
    }
};

// Moves in equal steps from one point to the other, with an Update after each step so that the
// logic sees time pass during the drag. The last step lands exactly on the end point, and the
// release happens there. With 4 frames and 200 units, each step is 50.
void Drag(ScrollViewLogic& v, Vec2 from, Vec2 to, int frames) {
    PointerEvent e;
    e.position = from;
    v.OnPointerDown(e);
    v.OnBeginDrag(e);
    for (int i = 1; i <= frames; ++i) {
        e.position = from + (to - from) * (static_cast<float>(i) / frames);
        v.OnDrag(e);
        v.Update(kFrame);
    }
    v.OnEndDrag(e);
}

// Runs whole frames until at least the given time has passed, so it may go slightly beyond it.
void RunFor(ScrollViewLogic& v, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) v.Update(kFrame);
}

TEST(ScrollView, NormalisedPositionsFollowTheTopIsOneConvention) {
    List v;
    EXPECT_FLOAT_EQ(v.VerticalNormalizedPosition(), 1);
    // The scrollable range is 1000 - 200 = 800. Normalised 0 is the bottom, hence 800, and 0.5 is
    // half of it, 400.
    v.SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(v.Position().y, 800);
    v.SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(v.Position().y, 400);
}

TEST(ScrollView, DraggingMovesTheContentWithTheFinger) {
    List v;
    v.settings.inertia = false;
    Drag(v, {50, 150}, {50, 50}, 5);  // finger up: content up
    EXPECT_FLOAT_EQ(v.Position().y, 100);
    RunFor(v, 1);
    EXPECT_FLOAT_EQ(v.Position().y, 100);
}

TEST(ScrollView, InertiaGlidesAndSlowsToAStop) {
    List v;
    Drag(v, {50, 190}, {50, 10}, 6);
    float released = v.Position().y;
    EXPECT_GT(v.Velocity().y, 0);
    RunFor(v, 0.5f);
    EXPECT_GT(v.Position().y, released);
    RunFor(v, 10);
    EXPECT_EQ(v.Velocity().y, 0);
}

TEST(ScrollView, ElasticEdgesGiveAndSpringBack) {
    List v;
    v.settings.inertia = false;
    Drag(v, {50, 10}, {50, 210}, 4);  // pull down past the top by 200
    EXPECT_LT(v.Position().y, 0);
    EXPECT_GT(v.Position().y, -200);  // less than the finger moved
    RunFor(v, 2);
    EXPECT_FLOAT_EQ(v.Position().y, 0);
}

TEST(ScrollView, ClampedStopsHard) {
    List v(ScrollMovement::Clamped);
    Drag(v, {50, 10}, {50, 210}, 4);
    EXPECT_EQ(v.Position().y, 0);
    v.SetPosition({0, 5000});
    EXPECT_EQ(v.Position().y, 800);
}

TEST(ScrollView, SnapsToTheNearestItemAfterADrag) {
    List v;
    v.settings.inertia = false;
    v.settings.snapStep = {0, 100};
    std::vector<int> snapped;
    auto c = v.onSnapped.Connect([&](int i) { snapped.push_back(i); });
    // With inertia off, the release leaves 160, and 160 / 100 = 1.6 rounds to item 2 at 200.
    Drag(v, {50, 190}, {50, 30}, 4);  // 160: nearest item 2
    RunFor(v, 1);
    EXPECT_FLOAT_EQ(v.Position().y, 200);
    EXPECT_EQ(v.SnapIndex(), 2);
    EXPECT_EQ(snapped, std::vector<int>{2});
}

TEST(ScrollView, SnapAfterAnInertialGlideLandsOnAnItem) {
    List v;
    v.settings.snapStep = {0, 100};
    Drag(v, {50, 190}, {50, 10}, 3);
    RunFor(v, 5);
    float p = v.Position().y;
    EXPECT_FLOAT_EQ(p, std::round(p / 100) * 100);
    EXPECT_FALSE(v.IsAnimating());
}

TEST(ScrollView, ProgrammaticSnapAnimatesAndANewDragStopsIt) {
    List v;
    v.settings.snapStep = {0, 100};
    v.settings.snapDuration = 0.25f;
    v.SnapTo(5, true);
    RunFor(v, 0.1f);
    EXPECT_TRUE(v.IsAnimating());
    EXPECT_GT(v.Position().y, 0);
    RunFor(v, 0.2f);
    EXPECT_FLOAT_EQ(v.Position().y, 500);
    // Item 9 would sit at 900, but the range ends at 800.
    v.SnapTo(9, false);  // past the end: clamped to the last reachable position
    EXPECT_FLOAT_EQ(v.Position().y, 800);
    v.AnimateTo({0, 0}, 1);
    RunFor(v, 0.1f);
    PointerEvent e;
    v.OnBeginDrag(e);
    EXPECT_FALSE(v.IsAnimating());
}

TEST(ScrollView, LoopingContentWrapsWholeTurns) {
    ScrollViewLogic reel;
    reel.settings.loop = true;
    reel.settings.movement = ScrollMovement::Unrestricted;
    reel.settings.snapStep = {0, 100};
    reel.SetViewportSize({100, 100});
    reel.SetContentSize({100, 500});  // five symbols
    // When looping, one turn is the full content of 500, not 500 minus the viewport: (1 - 0.4) *
    // 500 = 300, which is symbol 3. The position below, -3.6, gives 4.6 * 500 = 2300, and 2300
    // less four turns of 500 is 300 again.
    reel.SetVerticalNormalizedPosition(1 - 0.2f * 3);  // symbol 3
    EXPECT_EQ(reel.SnapIndex(), 3);
    reel.SetVerticalNormalizedPosition(-4 + 1 - 0.2f * 3);  // the same symbol, four turns on
    EXPECT_NEAR(reel.WrappedPosition().y, 300, 1e-2);
    EXPECT_EQ(reel.SnapIndex(), 3);
}

TEST(ScrollView, ContentSmallerThanTheViewportCannotScroll) {
    ScrollViewLogic v;
    v.settings.movement = ScrollMovement::Clamped;
    v.SetViewportSize({100, 500});
    v.SetContentSize({100, 200});
    // There is no range to divide by here: the position stays 0 and the normalised value reads 1,
    // the top.
    v.SetVerticalNormalizedPosition(0);
    EXPECT_EQ(v.Position().y, 0);
    EXPECT_EQ(v.VerticalNormalizedPosition(), 1);
}

TEST(ScrollView, SmoothDampReachesItsTargetWithoutOvershoot) {
    // v is the velocity, which SmoothDamp updates and needs back on the next call. It must start
    // at 0 and belong to one motion.
    float v = 0, x = 0;
    for (int i = 0; i < 120; ++i) {
        x = SmoothDamp(x, 10, v, 0.1f, kFrame);
        EXPECT_LE(x, 10);
    }
    EXPECT_NEAR(x, 10, 1e-3);
    EXPECT_FLOAT_EQ(RubberBand(0, 100), 0);
    EXPECT_LT(RubberBand(1000, 100), 100);
    EXPECT_LT(RubberBand(-50, 100), 0);
}

}  // namespace
}  // namespace engine::ui
