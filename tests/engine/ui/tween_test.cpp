/*
 * Covers the easing functions first, then the tweens a runner advances. To registers a tween and
 * returns a handle for setting it up, asking its state or killing it; nothing moves until the
 * runner is ticked, by hand or by a main loop. Each tick passes the eased value to the tween's
 * callback, and reaching the end fires the completion once. Most tests use linear easing so that
 * the expected value is simply the elapsed fraction of the range.
 */
#include "engine/ui/tween.h"

#include <gtest/gtest.h>

#include "engine/loop/main_loop.h"
#include "engine/ui/geometry.h"

namespace engine::ui {
namespace {

TEST(Easing, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enumeration by number and takes InOutBounce as its last value, so an ease added
    // after that one would not be covered. The name must also parse back to the same ease.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto e = static_cast<Ease>(i);
        EXPECT_EQ(Evaluate(e, 0), 0.0f) << EaseName(e);
        EXPECT_EQ(Evaluate(e, 1), 1.0f) << EaseName(e);
        EXPECT_EQ(ParseEase(EaseName(e)), e);
    }
}

TEST(Easing, ShapesAtTheMiddle) {
    struct Case { Ease ease; float atHalf; };
    const Case cases[] = {
        {Ease::Linear, 0.5f}, {Ease::InQuad, 0.25f}, {Ease::OutQuad, 0.75f}, {Ease::InCubic, 0.125f},
        {Ease::OutCubic, 0.875f}, {Ease::InOutCubic, 0.5f}, {Ease::InOutSine, 0.5f},
    };
    for (auto& c : cases) EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f) << EaseName(c.ease);
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);   // pulls back first
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);  // overshoots
    EXPECT_EQ(Evaluate(Ease::OutQuad, 2.0f), 1.0f);  // clamped
    EXPECT_FALSE(ParseEase("Wobbly").has_value());
}

TEST(Tween, RunsToItsEndValueAndCompletesOnce) {
    TweenRunner runner;
    float value = -1;
    int completed = 0;
    auto t = runner.To(0.0f, 10.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    runner.Tick(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    runner.Tick(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 7.5f);
    EXPECT_TRUE(t.IsActive());
    // 1.25 s in all: the excess is cut off, so the exact comparison with 10 holds.
    runner.Tick(0.5f, 0.5f);  // past the end: lands exactly on it
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsActive());
    runner.Tick(1, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST(Tween, KillStopsWhereItIsWithoutCompletion) {
    TweenRunner runner;
    float value = 0;
    bool completed = false;
    auto t = runner.To(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    runner.Tick(0.5f, 0.5f);
    t.Kill();
    runner.Tick(1, 1);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t.IsComplete());
    EXPECT_FALSE(t.IsActive());
}

TEST(Tween, KillWithCompleteJumpsToTheEnd) {
    TweenRunner runner;
    float value = 0;
    bool completed = false;
    auto t = runner.To(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).OnComplete([&] { completed = true; });
    // No tick has run yet, so both the end value and the completion come from Kill itself, before
    // it returns.
    t.Kill(true);
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(t.IsComplete());
}

TEST(Tween, UnscaledTweenRunsWhileTheGameIsPaused) {
    loop::MainLoop loop;
    TweenRunner runner(loop);
    // The loop ticks this runner. At scale 0 game time stands still, so the second tween stays at
    // its start while the unscaled one finishes.
    loop.SetTimeScale(0);
    float alpha = 1, gameValue = 0;
    bool faded = false;
    runner.To(1.0f, 0.0f, 0.3f, [&](float a) { alpha = a; }).SetUpdate(TimeKind::Unscaled).OnComplete([&] { faded = true; });
    runner.To(0.0f, 1.0f, 0.3f, [&](float v) { gameValue = v; });
    loop.RunFrames(19);  // 19 / 60 s > 0.3 s
    EXPECT_TRUE(faded);
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_EQ(gameValue, 0.0f);
}

TEST(Tween, DelayHoldsTheStartAndGetterReadsTheValueThen) {
    TweenRunner runner;
    float value = 5;
    runner.To([&] { return value; }, [&](float v) { value = v; }, 15.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    runner.Tick(0.25f, 0.25f);
    EXPECT_EQ(value, 5.0f);
    value = 10;  // changed before the tween starts: the tween starts from here
    // 0.75 s have passed and 0.5 s of them were delay. From 10, a quarter of the way to 15 is
    // 11.25; had the start been read at creation, the result would be 7.5.
    runner.Tick(0.5f, 0.5f);  // 0.25 s into the tween
    EXPECT_FLOAT_EQ(value, 11.25f);
}

TEST(Tween, YoyoLoopsEndWhereTheyBegan) {
    TweenRunner runner;
    float v = 0;
    int done = 0;
    runner.To(0.0f, 1.0f, 1.0f, [&](float x) { v = x; }).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++done; });
    // The second pass runs backwards, and 1.5 s is halfway through it.
    runner.Tick(1.5f, 1.5f);
    EXPECT_FLOAT_EQ(v, 0.5f);  // on the way back
    // 2.1 s exceeds the two passes of 1 s. The completion fires once for the whole tween, not once
    // per pass.
    runner.Tick(0.6f, 0.6f);
    EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(done, 1);
}

TEST(Tween, InfiniteLoopsRunUntilKilled) {
    TweenRunner runner;
    float v = 0;
    auto t = runner.To(0.0f, 1.0f, 0.5f, [&](float x) { v = x; }).SetEase(Ease::Linear).SetLoops(-1);
    // 10 s are twenty passes of 0.5 s; a count of -1 never runs out.
    for (int i = 0; i < 100; ++i) runner.Tick(0.1f, 0.1f);
    EXPECT_TRUE(t.IsActive());
    t.Kill();
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST(Tween, KillTargetEndsOnlyThatOwnersTweens) {
    TweenRunner runner;
    int a = 0, b = 0;
    float sink = 0;
    // The target is only a tag, compared by address; the callbacks write to sink, not to it.
    runner.To(0.0f, 1.0f, 1.0f, [&](float x) { sink = x; }).SetTarget(&a);
    runner.To(0.0f, 1.0f, 1.0f, [&](float x) { sink = x; }).SetTarget(&a);
    auto other = runner.To(0.0f, 1.0f, 1.0f, [&](float x) { sink = x; }).SetTarget(&b);
    EXPECT_EQ(runner.KillTarget(&a), 2);
    EXPECT_EQ(runner.ActiveCount(), 1u);
    EXPECT_TRUE(other.IsActive());
}

TEST(Tween, ATweenStartedFromACompletionMovesFromTheNextTick) {
    TweenRunner runner;
    float second = -1;
    runner.Delay(0.1f).OnComplete([&] {
        runner.To(0.0f, 1.0f, 1.0f, [&](float x) { second = x; }).SetEase(Ease::Linear);
    });
    // The delay ends 0.1 s before this tick does, but the new tween gets none of that remainder.
    // Its callback is not even called with the start value, so second is still -1.
    runner.Tick(0.2f, 0.2f);
    EXPECT_EQ(second, -1.0f);
    runner.Tick(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(second, 0.5f);
}

TEST(Tween, VectorsAndColoursInterpolate) {
    TweenRunner runner;
    Vec2 p;
    Color c;
    runner.To(Vec2{0, 0}, Vec2{10, -20}, 1.0f, [&](Vec2 v) { p = v; }).SetEase(Ease::Linear);
    runner.To(Color::Black(), Color::White(), 1.0f, [&](Color v) { c = v; }).SetEase(Ease::Linear);
    runner.Tick(0.5f, 0.5f);
    EXPECT_EQ(p, (Vec2{5, -10}));
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    // Black and white are both opaque, so alpha stays 1 throughout.
    EXPECT_FLOAT_EQ(c.a, 1.0f);
}

// Waits for either kind of end, then counts. The body starts without the task being awaited. The
// handle is taken by value so that it lives as long as the coroutine, while the counter is a
// reference and must outlive it.
tasks::Task<void> AwaitEnd(Tween t, int& resumed) {
    co_await t.WaitForEnd();
    ++resumed;
}

TEST(Tween, WaitersResumeOnCompletionAndOnKill) {
    TweenRunner runner;
    float sink = 0;
    int resumed = 0;
    auto completing = runner.To(0.0f, 1.0f, 0.5f, [&](float x) { sink = x; });
    auto killed = runner.To(0.0f, 1.0f, 5.0f, [&](float x) { sink = x; });
    auto a = AwaitEnd(completing, resumed);
    auto b = AwaitEnd(killed, resumed);
    // Long enough for the 0.5 s tween but not for the 5 s one, so one waiter resumes.
    runner.Tick(0.6f, 0.6f);
    EXPECT_EQ(resumed, 1);
    // The waiter resumes inside Kill, with no further tick needed.
    killed.Kill();
    EXPECT_EQ(resumed, 2);
    EXPECT_TRUE(a.IsCompleted());
    EXPECT_TRUE(b.IsCompleted());
}

TEST(Tween, ZeroDurationCompletesOnTheFirstTick) {
    TweenRunner runner;
    float v = 0;
    auto t = runner.To(0.0f, 3.0f, 0.0f, [&](float x) { v = x; });
    // A zero duration does not complete the tween at creation, which leaves time to attach
    // callbacks. The first tick ends it, even one of zero length.
    EXPECT_TRUE(t.IsActive());
    runner.Tick(0, 0);
    EXPECT_EQ(v, 3.0f);
    EXPECT_TRUE(t.IsComplete());
}

}  // namespace
}  // namespace engine::ui

namespace {

TEST(Tween, AKeyframedCurveEasesItLikeAnyOther) {
    engine::ui::TweenRunner runner;
    float value = 0;
    // Overshoots to 1.5 halfway, ends on 1.
    runner.To(0.0f, 10.0f, 1.0f, [&](float v) { value = v; })
        .SetEase(engine::animation::AnimationCurve::PiecewiseLinear({{0, 0}, {0.5f, 1.5f}, {1, 1}}));
    // A quarter of the time lies midway between the keys at 0 and 0.5, so the curve gives 0.75. At
    // half time it gives 1.5 and the value passes its end to 15: curve results above 1 are not
    // clamped.
    runner.Tick(0.25f, 0.25f);
    EXPECT_NEAR(value, 7.5f, 1e-4f);
    runner.Tick(0.25f, 0.25f);
    EXPECT_NEAR(value, 15.0f, 1e-4f);
    runner.Tick(1.0f, 1.0f);
    EXPECT_NEAR(value, 10.0f, 1e-4f);
}

}  // namespace
