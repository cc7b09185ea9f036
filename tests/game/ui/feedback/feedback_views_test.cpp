#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_library.h"
#include "engine/data/document.h"
#include "engine/di/container.h"
#include "engine/loop/main_loop.h"
#include "engine/random/random.h"
#include "engine/render/camera_component.h"
#include "engine/render/image.h"
#include "engine/render/text_label.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/ui/feedback/views/feedback_service_views.h"

namespace game::ui::feedback {
namespace {

template <class Config>
Config LoadShipped(std::string_view reference) {
    const std::string file(reference);
    return Config::FromRecord(engine::data::Document::Load(std::filesystem::path(REELBOUND_DATA_DIR) / file, file).Root());
}

// The shipped feedback templates and configurations on a canvas root, with the services bound to
// their drawn roots as the Main scene does; virtual frames of 1/60 s.
class FeedbackViews : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    FeedbackViews() {
        registry.Register<engine::ui::RectTransform>("RectTransform");
        registry.Register<engine::ui::CanvasGroup>("CanvasGroup");
        registry.Register<engine::ui::Slider>("Slider");
        registry.Register<engine::render::Image>("Image");
        registry.Register<engine::render::TextLabel>("Text");
        registry.Register<engine::animation::Animator>("Animator");
        registry.Register<ToastView>();
        registry.Register<ToastsServiceView>();
        registry.Register<ProgressBarView>();
        registry.Register<ProgressBarServiceView>();
        registry.Register<EffectDisplayView>();
        registry.Register<EffectDisplayServiceView>();
        world.Connect(loop);
        container.BindInstance(animations);
        container.BindInstance(loop);
        container.Start();
        canvasRoot = &world.CreateObject("CanvasRoot");
        canvasRoot->AddComponent<engine::ui::RectTransform>();
        canvasRoot->CreateChild("Screens");
        views = CreateFeedbackServiceViews({&world, &registry, &templates, &container}, *canvasRoot, "Screens", toasts,
                                           toastsConfig, bars, barsConfig, numbers, numbersConfig);
        cosmetic.SetFallback(0.0f, 0);  // every offset at the point itself
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.Frame(kFrame);
    }

    engine::loop::MainLoop loop;
    engine::scene::World world;
    engine::scene::ComponentRegistry registry;
    engine::scene::TemplateReader templates{REELBOUND_DATA_DIR, registry};
    engine::animation::AnimatorControllerLibrary animations{REELBOUND_DATA_DIR};
    engine::di::Container container;
    ToastsConfig toastsConfig = LoadShipped<ToastsConfig>(kToastsConfigFile);
    ProgressBarsConfig barsConfig = LoadShipped<ProgressBarsConfig>(kProgressBarsConfigFile);
    EffectDisplayConfig numbersConfig = LoadShipped<EffectDisplayConfig>(kEffectDisplayConfigFile);
    engine::random::ScriptedRandom cosmetic;
    ToastsService toasts{toastsConfig};
    ProgressBarService bars{barsConfig};
    EffectDisplayService numbers{numbersConfig, cosmetic};
    engine::scene::SceneObject* canvasRoot = nullptr;
    FeedbackServiceViews views;
};

TEST_F(FeedbackViews, TheRootsAreInFrontOfTheScreensUnderTheCanvasRoot) {
    ASSERT_TRUE(views.toasts && views.bars && views.numbers);
    const auto& root = canvasRoot->Transform();
    ASSERT_EQ(root.ChildCount(), 4u);
    EXPECT_EQ(&root.GetChild(0).GameObject(), &views.bars->GameObject());
    EXPECT_EQ(&root.GetChild(1).GameObject(), &views.numbers->GameObject());
    EXPECT_EQ(&root.GetChild(2).GameObject(), &views.toasts->GameObject());
    EXPECT_EQ(root.GetChild(3).GameObject().Name(), "Screens");
}

// A toast's view appears with the show, fades in, stays for its duration, fades out and is
// destroyed; one with a negative duration stays up until hidden.
TEST_F(FeedbackViews, AToastFadesInStaysFadesOutAndGoesAKeptOneStays) {
    const ToastData& danger = *toastsConfig.Find(ToastType::Danger);
    ASSERT_GT(danger.duration, 0.0f);
    ASSERT_LT(toastsConfig.Find(ToastType::Result)->duration, 0.0f);
    ASSERT_TRUE(toasts.ShowToast(ToastType::Danger, "BOSS IS COMING"));
    ASSERT_TRUE(toasts.ShowToast(ToastType::Result, "LEVEL 2 COMPLETED"));
    Frames(1);
    auto shown = views.toasts->Views();
    ASSERT_EQ(shown.size(), 2u);
    ToastView* boss = shown[0];
    ASSERT_NE(boss->Text(), nullptr);
    EXPECT_EQ(boss->Text()->Text(), "BOSS IS COMING");
    EXPECT_EQ(shown[1]->Text()->Text(), "LEVEL 2 COMPLETED");
    EXPECT_LT(boss->Group()->Alpha(), 0.2f);
    EXPECT_FALSE(boss->IsVisible());

    Frames(static_cast<int>(danger.showDuration * 60) + 2);
    EXPECT_FLOAT_EQ(boss->Group()->Alpha(), 1.0f);
    EXPECT_TRUE(boss->IsVisible());
    Frames(static_cast<int>(danger.duration * 60) + 2);
    EXPECT_FALSE(boss->IsVisible());
    EXPECT_LT(boss->Group()->Alpha(), 1.0f);
    Frames(static_cast<int>(danger.hideDuration * 60) + 3);
    shown = views.toasts->Views();
    ASSERT_EQ(shown.size(), 1u) << "the ended toast's view is still there";
    EXPECT_EQ(shown[0]->Text()->Text(), "LEVEL 2 COMPLETED");
    EXPECT_TRUE(shown[0]->IsVisible());
    EXPECT_FLOAT_EQ(shown[0]->Group()->Alpha(), 1.0f);

    toasts.HideAll();
    Frames(60);
    EXPECT_TRUE(views.toasts->Views().empty());
    EXPECT_TRUE(toasts.Toasts().empty());
}

// A bar stands on its unit's point as the main camera sees it and follows it when the unit moves;
// its fill eases towards the health set, the label greys at zero, and the crown shows for a boss.
TEST_F(FeedbackViews, ABarFollowsItsMovedUnitWithADampedFillAndTheBossCrown) {
    auto& cameraObject = world.CreateObject("Camera");
    auto& camera = cameraObject.AddComponent<engine::render::Camera>();
    camera.id = "MainCamera";
    engine::render::CameraView view;
    view.position = {2, 0, -10};  // not the default view: the bar must use this camera's
    camera.SetLastView(view);
    auto& unit = world.CreateObject("Unit");
    auto& top = unit.CreateChild("TopPoint");
    unit.Transform().SetPosition({1, 1, 0});
    const int key = 0;
    ASSERT_TRUE(bars.CreateProgressBar(&key, ProgressBarType::Enemy, {"Troll", 3, 100.0f, 100.0f}, true, &top.Transform()));
    Frames(1);
    ProgressBarView* bar = views.bars->ViewAt(0);
    ASSERT_NE(bar, nullptr);
    auto* rect = bar->GameObject().GetComponent<engine::ui::RectTransform>();
    auto at = [&](engine::scene::Vec3 p) {
        const auto s = engine::render::WorldToScreen(view, p);
        return engine::ui::Vec2{s.x, s.y};
    };
    EXPECT_EQ(rect->AnchoredPosition(), at({1, 1, 0}));
    EXPECT_EQ(bar->Label()->Text(), "Troll");
    EXPECT_EQ(bar->Level()->Text(), "3");
    ASSERT_NE(bar->Crown(), nullptr);
    EXPECT_TRUE(bar->Crown()->ActiveSelf());
    EXPECT_EQ(bar->Slider()->MaxValue(), 100.0f);
    EXPECT_EQ(bar->Slider()->Value(), 100.0f);

    unit.Transform().SetPosition({-1, 0.5f, 0});
    bars.SetUnitProgress(&key, "Troll", 25.0f, 4);
    Frames(1);
    EXPECT_EQ(rect->AnchoredPosition(), at({-1, 0.5f, 0}));
    // One frame of damping 8: a sixtieth of the way times eight.
    EXPECT_NEAR(bar->Slider()->Value(), 100.0f - 75.0f * 8.0f / 60.0f, 1e-3);
    EXPECT_EQ(bar->Level()->Text(), "4");
    EXPECT_EQ(bar->Label()->color, bar->ActiveLabelColor());
    Frames(120);
    EXPECT_NEAR(bar->Slider()->Value(), 25.0f, 0.01f);

    bars.SetUnitProgress(&key, "Troll", 0.0f, 4);
    Frames(1);
    EXPECT_EQ(bar->Label()->color, bar->InActiveLabelColor());

    // Back to the pool it hides; the next unit in that slot is no boss and shows no crown.
    bars.RemoveProgressBar(&key);
    Frames(1);
    EXPECT_FALSE(bar->GameObject().ActiveSelf());
    const int other = 0;
    ASSERT_TRUE(bars.CreateProgressBar(&other, ProgressBarType::Enemy, {"Goblin", 1, 40.0f, 40.0f}, false, &top.Transform()));
    Frames(1);
    EXPECT_EQ(views.bars->ViewAt(0), bar);
    EXPECT_TRUE(bar->GameObject().ActiveSelf());
    EXPECT_FALSE(bar->Crown()->ActiveSelf());
    EXPECT_EQ(bar->Label()->Text(), "Goblin");
    EXPECT_EQ(bar->Slider()->Value(), 40.0f);
}

// What a number reads, its size and its colour, through the shipped styles (damage 28..44 up to
// 100, heals the same, in their colours).
TEST_F(FeedbackViews, NumbersShowTheirSignSizeAndColour) {
    struct Case {
        combat::StatType stat;
        float value;
        bool critical;
        const char* text;
        float size;
        engine::ui::Color colour;
    };
    const engine::ui::Color damage = *ParseHexColor("#FF4A3D");
    const engine::ui::Color heal = *ParseHexColor("#5CE65C");
    const Case cases[] = {
        {combat::StatType::GlobalDamage, -250.0f, false, "-250", 44.0f, damage},  // past maxValue: largest
        {combat::StatType::GlobalDamage, 0.0f, false, "0", 28.0f, damage},        // no plus sign for zero
        {combat::StatType::HealValue, 12.0f, false, "+12", 28.0f + 16.0f * 0.12f, heal},
        {combat::StatType::GlobalDamage, -12.0f, true, "-12", 44.0f, damage},  // critical: largest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto index = numbers.Show(c.stat, EffectDisplayGroupType::Enemy, engine::scene::Vec3{}, c.value, c.critical);
        ASSERT_TRUE(index.has_value());
        Frames(1);
        EffectDisplayView* view = views.numbers->ViewAt(*index);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->Text(), nullptr);
        EXPECT_EQ(view->Text()->Text(), c.text);
        EXPECT_NEAR(view->Text()->FontSize(), c.size, 1e-4);
        EXPECT_NEAR(view->Text()->color.r, c.colour.r, 1e-4);
        EXPECT_NEAR(view->Text()->color.g, c.colour.g, 1e-4);
        EXPECT_NEAR(view->Text()->color.b, c.colour.b, 1e-4);
    }
}

// A number plays its clip and goes back to the pool at the clip's end (not before); shown again,
// the same view starts clean: the new text, the clip from its first frame, visible again.
TEST_F(FeedbackViews, ANumberReturnsToItsPoolAtTheClipsEndAndIsReusedClean) {
    const auto first = numbers.Show(combat::StatType::GlobalDamage, EffectDisplayGroupType::Player,
                                    engine::scene::Vec3{}, -30.0f, false);
    ASSERT_TRUE(first.has_value());
    Frames(1);
    EffectDisplayView* view = views.numbers->ViewAt(*first);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Anim(), nullptr);
    auto* rect = view->GameObject().GetComponent<engine::ui::RectTransform>();
    EXPECT_TRUE(view->IsShown());
    const float clip = view->Anim()->GetCurrentStateInfo().length;
    ASSERT_GT(clip, 0.2f);
    // The service's own one-second timer no longer ends numbers: only the clip does.
    Frames(static_cast<int>(clip * 60) - 6);
    EXPECT_EQ(numbers.ActiveCount(), 1u);
    EXPECT_LT(rect->AnimatedOffset().y, -10.0f) << "the number did not rise";
    Frames(10);
    EXPECT_EQ(numbers.ActiveCount(), 0u);
    EXPECT_FALSE(view->IsShown());

    const auto second = numbers.Show(combat::StatType::GlobalDamage, EffectDisplayGroupType::Player,
                                     engine::scene::Vec3{}, -7.0f, false);
    ASSERT_EQ(second, first);
    Frames(1);
    EffectDisplayView* again = views.numbers->ViewAt(*second);
    ASSERT_EQ(again, view) << "a slot shown with the same template keeps its view";
    EXPECT_TRUE(again->IsShown());
    EXPECT_EQ(again->Text()->Text(), "-7");
    EXPECT_LT(again->Anim()->GetCurrentStateInfo().normalizedTime, 0.1f);
    EXPECT_GT(rect->AnimatedOffset().y, -10.0f) << "the reused number kept the last show's rise";
    Frames(static_cast<int>(clip * 60) + 4);
    EXPECT_EQ(numbers.ActiveCount(), 0u);
}

// The combo announcement over a unit: its element's colour, the size clamped to the view's range.
TEST_F(FeedbackViews, AComboTextTakesItsElementsColourAndAClampedSize) {
    const auto index = numbers.Show("COMBO x2", 42.0f, engine::scene::Vec3{}, combat::ElementType::Water);
    ASSERT_TRUE(index.has_value());
    Frames(1);
    EffectDisplayView* view = views.numbers->ViewAt(*index);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Text()->Text(), "COMBO x2");
    EXPECT_EQ(view->Text()->FontSize(), 42.0f);
    const auto water = *ParseHexColor(numbersConfig.Find(combat::ElementType::Water)->style.color);
    EXPECT_EQ(view->Text()->color, water);
}

// Styles name their colours in hex; anything else is refused at load.
TEST(FeedbackColour, HexColoursAreReadAndOtherTextIsRefused) {
    EXPECT_EQ(ParseHexColor("#FF0000"), (engine::ui::Color{1, 0, 0, 1}));
    const auto translucent = ParseHexColor("#00ff0080");
    ASSERT_TRUE(translucent.has_value());
    EXPECT_EQ(translucent->g, 1.0f);
    EXPECT_NEAR(translucent->a, 128.0f / 255.0f, 1e-6);
    for (const char* bad : {"", "FF0000", "#FF00", "#GG0000", "#FF0000F", "red"}) {
        EXPECT_FALSE(ParseHexColor(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace game::ui::feedback
