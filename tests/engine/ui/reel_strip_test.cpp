#include "engine/ui/reel_strip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace engine::ui {
namespace {

TEST(ReelStrip, PositionsFoldIntoOneTurn) {
    struct Case { float position; float wrapped; int face; };
    const Case cases[] = {
        {0.0f, 0.0f, 0}, {0.25f, 0.25f, 1}, {-0.25f, 0.75f, 3}, {-3.0f, 0.0f, 0},
        {-2.5f, 0.5f, 2}, {7.75f, 0.75f, 3}, {-0.0000001f, 1.0f, 0}  // just under a whole turn: still the first face,
    };
    for (const Case& c : cases) {
        ReelStrip strip;
        strip.SetPosition(c.position);
        EXPECT_NEAR(strip.Wrapped(), c.wrapped, 1e-5f) << c.position;
        EXPECT_GE(strip.Wrapped(), 0.0f);
        EXPECT_LT(strip.Wrapped(), 1.0f);
        EXPECT_EQ(strip.Face(4), c.face) << c.position;  // four items
    }
    ReelStrip empty;
    EXPECT_EQ(empty.Face(0), 0);
    EXPECT_EQ(empty.ItemOffset(0, 0), 0.0f);
}

TEST(ReelStrip, ItemsAroundTheWrapAreDrawnBesideTheCentre) {
    ReelStrip strip;
    strip.SetPosition(ReelStrip::FacePosition(-5, 0, 5));  // item 0 centred, five turns back
    // Item 4 is the one just above item 0, not four heights below it.
    EXPECT_NEAR(strip.ItemOffset(0, 5), 0.0f, 1e-4f);
    EXPECT_NEAR(strip.ItemOffset(1, 5), 1.0f, 1e-4f);
    EXPECT_NEAR(strip.ItemOffset(4, 5), -1.0f, 1e-4f);
    std::set<int> rounded;
    for (int i = 0; i < 5; ++i) {
        const float o = strip.ItemOffset(i, 5);
        EXPECT_GE(o, -2.5f);
        EXPECT_LT(o, 2.5f);
        rounded.insert(static_cast<int>(std::lround(o)));
    }
    EXPECT_EQ(rounded.size(), 5u);  // no two items on one slot
    strip.SetPosition(strip.Position() - 0.1f);  // lowering moves the items down
    EXPECT_GT(strip.ItemOffset(0, 5), 0.0f);
}

TEST(ReelStrip, TweenTurnsWholeCyclesAlongItsCurveAndStopsOnTheFace) {
    TweenRunner runner;
    ReelStrip strip;
    strip.SetPosition(ReelStrip::FacePosition(0, 2, 6));
    const float target = ReelStrip::FacePosition(-3, 4, 6);
    // An ease-out curve: most of the turning early, a slow stop.
    auto curve = animation::AnimationCurve::PiecewiseLinear({{0, 0}, {0.5f, 0.9f}, {1, 1}});
    Tween tween = strip.TweenTo(runner, target, 2.0f, curve);
    runner.Tick(1.0f, 1.0f);  // half the time: 90 % of the way
    EXPECT_NEAR(strip.Position(), (2.0f / 6) + (target - 2.0f / 6) * 0.9f, 1e-4f);
    int faceChanges = 0;
    int last = strip.Face(6);
    for (int i = 0; i < 200 && tween.IsActive(); ++i) {
        runner.Tick(0.01f, 0.01f);
        if (strip.Face(6) != last) ++faceChanges, last = strip.Face(6);
    }
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_NEAR(strip.Position(), target, 1e-5f);
    EXPECT_EQ(strip.Face(6), 4);
    EXPECT_GT(faceChanges, 0);
    EXPECT_EQ(runner.KillTarget(&strip), 0);  // nothing left running on the strip
}

}  // namespace
}  // namespace engine::ui
