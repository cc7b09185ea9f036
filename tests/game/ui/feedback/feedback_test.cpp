/*
 * Checks floating numbers, toasts and unit progress bars as plain state, and then the check that
 * reads their config files. Nothing is drawn and no clock runs: time passes only through Tick, and
 * random offsets are scripted where their value matters. The formatting functions and the toast
 * timeline are tested alone first, then the services that hold many such items. Bars are found by
 * the address of their unit and numbers by the index that Show returns, and both go back to a pool
 * when finished, so several tests look for traces of the previous user.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/ui/feedback/effect_display_service.h"
#include "game/ui/feedback/progress_bar_service.h"
#include "game/ui/feedback/toasts_service.h"
#include "support/temp_dir.h"
#include "game/ui/feedback/effect_number.h"
#include "game/ui/feedback/feedback_configs.h"
#include "game/ui/feedback/toast_timeline.h"

namespace game::ui::feedback {
namespace {

struct NumberCase {
    float value;
    bool critical;
    const char* text;
    float size;
};

TEST(FeedbackNumber, SignAndSizeRule) {
    // Smallest size 20, largest 40, reached at a value of 100. The size grows with the absolute
    // value: 12 gives 20 + 20 x 0.12 = 22.4, and -50 gives 30. Zero and negative zero both print
    // as a plain "0", and only values above zero get a plus sign.
    const EffectDisplayStyle style{20.0f, 40.0f, 100.0f, "#FFFFFF"};
    const NumberCase cases[] = {
        {-250.0f, false, "-250", 40.0f},  // past maxValue: the largest size, no plus sign
        {0.0f, false, "0", 20.0f},
        {-0.0f, false, "0", 20.0f},
        {12.0f, false, "+12", 22.4f},
        {12.0f, true, "+12", 40.0f},  // critical: the largest size whatever the value
        {-50.0f, false, "-50", 30.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const auto n = FormatEffectNumber(c.value, c.critical, style);
        EXPECT_EQ(n.text, c.text);
        EXPECT_NEAR(n.fontSize, c.size, 1e-4);
    }
}

TEST(FeedbackNumber, TextSizeKeptWithinTheView) {
    // The limits are 30 and 56: a size between them passes unchanged, one outside is moved to the
    // nearer limit.
    const EffectDisplayStyle style{30.0f, 56.0f, 1.0f, "#FFFFFF"};
    EXPECT_EQ(ClampTextSize(42.0f, style), 42.0f);
    EXPECT_EQ(ClampTextSize(10.0f, style), 30.0f);
    EXPECT_EQ(ClampTextSize(90.0f, style), 56.0f);
}

TEST(FeedbackToast, TimelineFadesInStaysAndFadesOut) {
    // The three times are 2 s of stay, 0.5 s of fade-in and 0.25 s of fade-out. Half of a fade
    // gives alpha 0.5, so 0.25 s in and 0.125 s out are the middle points checked below.
    const ToastData data{ToastType::Danger, "t.json", 2.0f, 0.5f, 0.25f};
    ToastTimeline toast(data);
    EXPECT_EQ(toast.Alpha(), 0.0f);
    EXPECT_FALSE(toast.IsVisible());
    toast.Tick(0.25f);
    EXPECT_NEAR(toast.Alpha(), 0.5f, 1e-6);
    // Visible means fully shown: halfway through the fade-in it is still false although the alpha
    // is already 0.5.
    EXPECT_FALSE(toast.IsVisible());
    toast.Tick(0.25f);
    EXPECT_TRUE(toast.IsVisible());
    EXPECT_EQ(toast.Alpha(), 1.0f);
    EXPECT_EQ(toast.Duration(), 2.0f);
    // 19 steps make 1.9 s, just short of the 2 s stay; the twentieth starts the fade-out. The stay
    // is counted from the end of the fade-in, not from the start of the toast.
    for (int i = 0; i < 19; ++i) toast.Tick(0.1f);
    EXPECT_TRUE(toast.IsVisible());
    toast.Tick(0.1f);
    EXPECT_EQ(toast.CurrentPhase(), ToastTimeline::Phase::FadingOut);
    toast.Tick(0.125f);
    EXPECT_NEAR(toast.Alpha(), 0.5f, 1e-6);
    toast.Tick(0.125f);
    EXPECT_TRUE(toast.IsDone());
    EXPECT_EQ(toast.Alpha(), 0.0f);
}

TEST(FeedbackToast, NegativeDurationStaysUntilHidden) {
    // A duration below zero means no time limit, so 1000 s change nothing and only Hide starts the
    // fade-out, which then takes its usual 0.1 s.
    ToastTimeline toast(ToastData{ToastType::Result, "t.json", -1.0f, 0.1f, 0.1f});
    toast.Tick(0.1f);
    for (int i = 0; i < 1000; ++i) toast.Tick(1.0f);
    EXPECT_TRUE(toast.IsVisible());
    toast.Hide();
    toast.Tick(0.1f);
    EXPECT_TRUE(toast.IsDone());
}

TEST(FeedbackToast, TwoOfTheSameTypeKeepTheirOwnTimers) {
    const ToastData data{ToastType::Warning, "t.json", 1.0f, 0.0f, 0.0f};
    ToastTimeline first(data);
    // The fades have no length, and a step of 0 gets past the fade-in without using any of the 1 s
    // stay.
    first.Tick(0.0f);
    first.Tick(0.6f);
    ToastTimeline second(data);
    second.Tick(0.0f);
    // The first toast has now stayed 0.6 + 0.5 = 1.1 s, beyond its 1 s, the second only 0.5 s. A
    // timer shared by type would end both together.
    first.Tick(0.5f);
    second.Tick(0.5f);
    EXPECT_TRUE(first.IsDone());
    EXPECT_TRUE(second.IsVisible());
}

TEST(FeedbackToast, ServiceKeepsEachToastAndDropsFinishedOnes) {
    ToastsConfig config{"s.json", {{ToastType::Warning, "w.json", 1.0f, 0.0f, 0.0f},
                                   {ToastType::Result, "r.json", -1.0f, 0.0f, 0.0f}}};
    ToastsService toasts(config);
    EXPECT_FALSE(toasts.ShowToast(ToastType::Danger, "BOSS IS COMING"));  // no such type configured
    EXPECT_TRUE(toasts.ShowToast(ToastType::Warning, "a"));
    EXPECT_TRUE(toasts.ShowToast(ToastType::Warning, "b"));
    EXPECT_TRUE(toasts.ShowToast(ToastType::Result, "kept"));
    toasts.Tick(0.0f);
    // Both warnings reach the end of their 1 s here, while the result toast, with its negative
    // duration, has no end of its own.
    toasts.Tick(1.0f);
    toasts.Tick(0.0f);
    ASSERT_EQ(toasts.Toasts().size(), 1u);
    EXPECT_EQ(toasts.Toasts()[0].content, "kept");
    // Hiding only starts the fade-out, even for a toast without a time limit; it is the following
    // Tick that removes it from the list.
    toasts.HideAll();
    toasts.Tick(0.0f);
    EXPECT_TRUE(toasts.Toasts().empty());
}

// Two bar types are configured, and only the Enemy one has a crown. The speed of 4 means that a
// bar covers 4 x dt of the remaining way in each step. The two ints serve purely as addresses that
// identify units; their values are never read.
class FeedbackBars : public ::testing::Test {
protected:
    ProgressBarsConfig config{"s.json",
                              {{ProgressBarType::Default, "p.json", false}, {ProgressBarType::Enemy, "e.json", true}}};
    ProgressBarService bars{config, 4.0f};
    int hero = 0;
    int goblin = 0;
};

TEST_F(FeedbackBars, CreateFillsFromHealthAndEasesTowardsTheTarget) {
    // The data is label, level, full health and current health. The bar starts at the full 200 and
    // aims at 150, so it is seen draining instead of appearing at its final length.
    ASSERT_TRUE(bars.CreateProgressBar(&hero, ProgressBarType::Default, {"Knight", 3, 200.0f, 150.0f}, false));
    const ProgressBarState* bar = bars.Find(&hero);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maxValue, 200.0f);
    EXPECT_EQ(bar->value, 200.0f);
    EXPECT_EQ(bar->target, 150.0f);
    EXPECT_EQ(bar->label, "Knight");
    EXPECT_EQ(bar->level, 3);
    EXPECT_FALSE(bar->crownShown);  // the Default bar has no crown
    bars.Tick(0.125f);              // 4 x 0.125 = half the way
    EXPECT_FLOAT_EQ(bar->value, 175.0f);
    // 4 x 1 would be four times the way; the share is capped at 1, so the bar lands on 150 and
    // does not overshoot.
    bars.Tick(1.0f);  // clamped to the whole way
    EXPECT_FLOAT_EQ(bar->value, 150.0f);
    // Zero health switches the label off, while the level is still updated.
    bars.SetUnitProgress(&hero, "Knight", 0.0f, 4);
    EXPECT_FALSE(bar->labelActive);
    EXPECT_EQ(bar->level, 4);
    // MiniBoss is missing from this config, so creation reports false and makes no bar.
    EXPECT_FALSE(bars.CreateProgressBar(&goblin, ProgressBarType::MiniBoss, {"Orc", 1, 10.0f, 10.0f}, true));
}

TEST_F(FeedbackBars, AMissingBarIsLoggedAndNothingChanges) {
    // Has to exist before the call so that it catches the message.
    engine::log::Capture log;
    // Updating a unit without a bar warns, and does not create one as a side effect.
    bars.SetUnitProgress(&goblin, "Goblin", 5.0f, 1);
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "Unit 'Goblin' ProgressBar not exist!"));
    EXPECT_FALSE(bars.ContainUnitProgressBar(&goblin));
}

TEST_F(FeedbackBars, AReusedBarStartsClean) {
    // The first user leaves the most behind: a crown, a high maximum and a nearly empty bar.
    ASSERT_TRUE(bars.CreateProgressBar(&goblin, ProgressBarType::Enemy, {"Boss", 5, 900.0f, 100.0f}, true));
    EXPECT_TRUE(bars.Find(&goblin)->crownShown);
    bars.DespawnAll();
    EXPECT_FALSE(bars.ContainUnitProgressBar(&goblin));
    EXPECT_EQ(bars.PooledCount(), 1u);
    // The same type again, so the bar comes out of the pool and the count drops from 1 to 0. The
    // crown must be off and the value must be the new unit's 50, not something left from the 900.
    ASSERT_TRUE(bars.CreateProgressBar(&hero, ProgressBarType::Enemy, {"Imp", 1, 50.0f, 50.0f}, false));
    EXPECT_EQ(bars.PooledCount(), 0u);
    const ProgressBarState* bar = bars.Find(&hero);
    EXPECT_FALSE(bar->crownShown);
    EXPECT_EQ(bar->value, 50.0f);
    EXPECT_TRUE(bar->labelActive);
    bars.RemoveProgressBar(&hero);
    EXPECT_EQ(bars.PooledCount(), 1u);
}

TEST_F(FeedbackBars, ABarFollowsItsUnitsPointAndLetsGoAtRemoval) {
    // The world ends with this test body, while the service belongs to the fixture and lives
    // longer. The bar that follows a transform of this world is therefore removed before the end.
    engine::scene::World world;
    auto& top = world.CreateObject("top");
    top.Transform().SetPosition({1, 2, 0});
    ASSERT_TRUE(bars.CreateProgressBar(&goblin, ProgressBarType::Enemy, {"Imp", 1, 50.0f, 50.0f}, false,
                                       &top.Transform()));
    const engine::render::CameraView camera;
    // The position is taken from the transform at this call, so a unit that moves shifts its bar
    // only at the next FollowUnits, as the second half checks.
    bars.FollowUnits(camera);
    const ProgressBarState* bar = bars.Find(&goblin);
    ASSERT_TRUE(bar->anchor.onScreen);
    EXPECT_NEAR(bar->anchor.canvasPosition.x, engine::render::WorldToScreen(camera, {1, 2, 0}).x, 1e-3);
    top.Transform().SetPosition({-1, 2, 0});
    bars.FollowUnits(camera);
    EXPECT_NEAR(bar->anchor.canvasPosition.x, engine::render::WorldToScreen(camera, {-1, 2, 0}).x, 1e-3);
    bars.RemoveProgressBar(&goblin);
    ASSERT_TRUE(bars.CreateProgressBar(&hero, ProgressBarType::Default, {"Knight", 1, 50.0f, 50.0f}, false));
    // A bar created without a transform follows nothing, whatever an earlier bar was attached to.
    EXPECT_EQ(bars.Find(&hero)->anchor.target, nullptr);
}

class FeedbackNumbers : public ::testing::Test {
protected:
    // Just one stat and group pair and one element have a template; each other combination is
    // expected to show nothing.
    EffectDisplayConfig config{
        "s.json",
        {{combat::StatType::GlobalDamage, EffectDisplayGroupType::Enemy, "d.json", {20.0f, 40.0f, 100.0f, "#F00"}}},
        {{combat::ElementType::Fire, "c.json", {30.0f, 56.0f, 1.0f, "#F80"}}}};
    engine::random::ScriptedRandom cosmetic;
    // A number lives for 1 s and is placed at most 0.5 away from its point.
    EffectDisplayService display{config, cosmetic, 1.0f, 0.5f};
};

TEST_F(FeedbackNumbers, ANumberStandsAtItsPointPlusAnOffsetAndGoesBackToThePool) {
    // One offset takes three draws, one for each axis, scaled by the radius of 0.5. The draw count
    // at the end is still 3, which proves that the combo text drew none.
    cosmetic.PushFloat(1.0f).PushFloat(0.0f).PushFloat(0.0f);  // +0.5 along x
    engine::render::CameraView camera;
    display.SetCamera(camera);
    const auto index = display.Show(combat::StatType::GlobalDamage, EffectDisplayGroupType::Enemy, {0, 0, 0}, 12.0f,
                                    false);
    ASSERT_TRUE(index.has_value());
    const auto& view = display.View(*index);
    EXPECT_EQ(view.Text(), "+12");
    EXPECT_NEAR(view.fontSize, 22.4f, 1e-4);
    const auto expected = engine::render::WorldToScreen(camera, {0.5f, 0, 0});
    EXPECT_NEAR(view.canvasPosition.x, expected.x, 1e-3);
    EXPECT_NEAR(view.canvasPosition.y, expected.y, 1e-3);
    EXPECT_EQ(display.ActiveCount(), 1u);
    // Half of the 1 s lifetime: still active. The second half ends it and frees the view for the
    // next Show.
    display.Tick(0.5f);
    EXPECT_EQ(display.ActiveCount(), 1u);
    display.Tick(0.5f);
    EXPECT_EQ(display.ActiveCount(), 0u);
    // The same view again, with nothing of the last number left on it.
    const auto again = display.Show("COMBO x3", 42.0f, {0, 0, 0}, combat::ElementType::Fire);
    // An equal index means that the freed view was used again, so the text and size checked next
    // must come entirely from the new call.
    ASSERT_EQ(again, index);
    EXPECT_EQ(display.View(*again).Text(), "COMBO x3");
    EXPECT_EQ(display.View(*again).fontSize, 42.0f);
    EXPECT_EQ(cosmetic.Draws(), 3);  // a text over a unit takes no offset
}

TEST_F(FeedbackNumbers, OverATransformTheNumberRisesFromItsPosition) {
    // Three zeros give no offset, so the number has to stand exactly at the transform's position.
    cosmetic.PushFloat(0.0f).PushFloat(0.0f).PushFloat(0.0f);
    engine::scene::World world;
    auto& point = world.CreateObject("point");
    point.Transform().SetPosition({1.5f, -1.0f, 0.0f});
    const engine::render::CameraView camera;
    display.SetCamera(camera);
    const auto index =
        display.Show(combat::StatType::GlobalDamage, EffectDisplayGroupType::Enemy, point.Transform(), -3.0f, true);
    ASSERT_TRUE(index.has_value());
    EXPECT_EQ(display.View(*index).Text(), "-3");
    // By value alone, 3 of 100 would give 20.6; the critical flag lifts it to the largest size,
    // and the minus sign stays.
    EXPECT_EQ(display.View(*index).fontSize, 40.0f);
    EXPECT_NEAR(display.View(*index).canvasPosition.x, engine::render::WorldToScreen(camera, {1.5f, -1, 0}).x, 1e-3);
}

TEST_F(FeedbackNumbers, NoTemplateShowsNothing) {
    // Each call misses in one respect: the stat, then the group, then the element. The result is
    // empty and no view is taken, which the count of 0 confirms.
    EXPECT_FALSE(display.Show(combat::StatType::HealValue, EffectDisplayGroupType::Enemy, {}, 5.0f, false));
    EXPECT_FALSE(display.Show(combat::StatType::GlobalDamage, EffectDisplayGroupType::Player, {}, 5.0f, false));
    EXPECT_FALSE(display.Show("COMBO x2", 42.0f, {}, combat::ElementType::Water));
    EXPECT_EQ(display.ActiveCount(), 0u);
}

TEST(FeedbackNumber, RandomPointsStayInsideTheSphere) {
    engine::random::SeededRandom random(7);
    // A fixed seed keeps the 1000 points the same on each run; the small margin allows for float
    // rounding at the surface.
    for (int i = 0; i < 1000; ++i) EXPECT_LE(RandomPointInSphere(random, 0.5f).Length(), 0.5f + 1e-6f);
}

// The shipped files pass; a broken copy names each fault with its file and field.
class FeedbackContent : public ::testing::Test {
protected:
    std::filesystem::path shipped = std::filesystem::path(REELBOUND_DATA_DIR);
};

TEST_F(FeedbackContent, ShippedFilesPass) {
    // Each fault becomes a failure of its own, so one run lists them all.
    for (const auto& e : CheckFeedbackContent(shipped)) ADD_FAILURE() << e.what();
}

TEST_F(FeedbackContent, MissingTypesZeroMaxValueAndNoCrownAreReported) {
    test_support::TempDir dir;
    const auto& root = dir.Path();
    // An output stream does not create folders, so these come first.
    std::filesystem::create_directories(root / "config");
    std::filesystem::create_directories(root / "templates");
    // An existing template for every view that is meant to be right, so that those entries raise
    // no fault of their own. Each temporary stream closes at the end of its statement, so the
    // files are complete before the check reads them.
    std::ofstream(root / "templates/v.json") << "{}";
    // Only Danger is listed, which leaves Default among the types without an entry.
    std::ofstream(root / "config/toasts_config.json")
        << R"({"serviceTemplate":"templates/v.json","toastList":[{"type":"Danger","view":"templates/v.json",)"
        << R"("duration":1,"showDuration":0.1,"hideDuration":0.1}]})";
    // The second entry, index 1, carries two faults: its view file does not exist, and it says
    // nothing of a crown, which the Enemy bar must have.
    std::ofstream(root / "config/progress_bars_config.json")
        << R"({"serviceTemplate":"templates/v.json","progressBars":[{"type":"Default","view":"templates/v.json"},)"
        << R"({"type":"Enemy","view":"templates/missing.json"},{"type":"MiniBoss","view":"templates/v.json"}]})";
    // The size of a number depends on its value as a share of maxValue, so 0 cannot be used and
    // has to be reported.
    std::ofstream(root / "config/effect_display_config.json")
        << R"({"serviceTemplate":"templates/v.json","effectsList":[{"statType":"GlobalDamage",)"
        << R"("effectDisplayGroupType":"Enemy","view":"templates/v.json",)"
        << R"("style":{"minSize":20,"maxSize":40,"maxValue":0}}],"effectComboList":[]})";
    // All messages are joined and searched, so their order does not matter and further faults do
    // not fail the test. The joined text is printed when a search finds nothing.
    std::string all;
    for (const auto& e : CheckFeedbackContent(root)) all += std::string(e.what()) + "\n";
    EXPECT_NE(all.find("config/toasts_config.json: /toastList: no entry for ToastType Default"), std::string::npos) << all;
    EXPECT_NE(all.find("config/progress_bars_config.json: /progressBars: the Enemy bar has no crown"), std::string::npos)
        << all;
    EXPECT_NE(all.find("config/progress_bars_config.json: /progressBars/1/view: no template file"), std::string::npos)
        << all;
    EXPECT_NE(all.find("config/effect_display_config.json: /effectsList/0/style/maxValue"), std::string::npos) << all;
}

}  // namespace
}  // namespace game::ui::feedback
