/*
 * Checks the punch wave as a plain function first, then the scale tween that plays it on a
 * rectangle. The wave is sampled over 0 to 1 for its ends, its peaks and its back swing. The tween
 * is compared with that same wave, so the second test leans on the first.
 */
#include "engine/ui/punch_tween.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"

namespace {

using engine::ui::PunchWave;

TEST(PunchTween, TheWaveStartsAndEndsAtRestAndElasticityLimitsTheBackSwing) {
    EXPECT_FLOAT_EQ(PunchWave(0, 10, 1), 0);
    EXPECT_NEAR(PunchWave(1, 10, 1), 0, 1e-5);
    // All three start at 0, the rest value, so lowestStiff stays 0 only if no sample falls below
    // it.
    float lowest = 0, lowestStiff = 0, highest = 0;
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000;
        lowest = std::min(lowest, PunchWave(t, 10, 1));
        lowestStiff = std::min(lowestStiff, PunchWave(t, 10, 0));
        highest = std::max(highest, PunchWave(t, 10, 1));
    }
    EXPECT_LT(lowest, -0.5f) << "full elasticity swings back as far as it goes forward";
    EXPECT_FLOAT_EQ(lowestStiff, 0) << "no elasticity never swings back";
    EXPECT_GT(highest, 0.9f);
    // Ten vibrations: the first forward peak comes after a twentieth of the time.
    EXPECT_GT(PunchWave(0.05f, 10, 1), 0.9f);
    EXPECT_LT(PunchWave(0.15f, 10, 1), -0.8f);
}

TEST(PunchTween, APunchRestsWhereItStartedAndARestartedOneBeginsFromRest) {
    engine::scene::World world;
    auto& rect = world.CreateObject("Text").AddComponent<engine::ui::RectTransform>();
    engine::ui::TweenRunner runner;
    engine::ui::PunchSettings settings;  // (1.1, 1.1) over 0.25 s, 10 vibrations, elasticity 1
    auto tween = engine::ui::DoPunchScale(runner, rect, settings);
    runner.Tick(0, 0);
    // 0.0125 s of 0.25 s is 0.05 of the way, where the wave has its first forward peak.
    runner.Tick(0.0125f, 0.0125f);
    EXPECT_NEAR(rect.Scale().x, 1 + 1.1f * PunchWave(0.05f, 10, 1), 1e-4);

    engine::ui::StopPunch(tween, &rect, {1, 1});
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FLOAT_EQ(rect.Scale().x, 1);
    tween = engine::ui::DoPunchScale(runner, rect, settings);
    // 0.3 s in all, past the 0.25 s the punch lasts.
    for (int i = 0; i < 30; ++i) runner.Tick(0.01f, 0.01f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FLOAT_EQ(rect.Scale().x, 1);
    EXPECT_FLOAT_EQ(rect.Scale().y, 1);
}

}  // namespace
