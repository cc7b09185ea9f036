/*
 * Runs animation clips on sprites and interface elements and checks what is shown against what is
 * stored. A small helper turns track JSON into a controller, an animator steps it to the middle of
 * the clip, and the drawing components report the blended result. Switching to a state without a
 * clip must bring the stored look back, so the animated values have to stay apart from the fields
 * the game sets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/data/document.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/ui_pass.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

// What a clip does to the things that draw: sprites, interface graphics, groups and rectangles.
namespace engine::render {
namespace {

// Builds a controller with two states: Play, holding the given tracks in a clip of length 1, and
// Rest, without a clip. The tests step the animator without choosing a state and expect Play to be
// running. A track with a path drives that child; one without drives the animator's own object.
std::shared_ptr<const animation::AnimatorController> OneClip(const std::string& tracks) {
    const data::Document doc = data::Document::Parse(
        R"({"states": [{"name": "Play", "clip": {"length": 1, "tracks": [)" + tracks + R"(]}}, {"name": "Rest"}]})",
        "animations/looks.json");
    animation::StateBehaviourRegistry none;
    return std::make_shared<const animation::AnimatorController>(animation::AnimatorController::FromRecord(
        doc.Root(), none, [](const data::Field& f) -> std::shared_ptr<const animation::AnimationClip> {
            // The lambda has no return value after this, so it relies on Fail not coming back.
            f.Fail("inline clips only");
        }));
}

TEST(AnimatedLooks, ASpriteIsTintedOnTopOfItsColourAndFlipsThroughItsFrames) {
    scene::World world;
    auto& rig = world.CreateObject("Unit");
    auto& body = rig.CreateChild("Body");
    auto& sprite = body.AddComponent<SpriteRenderer>();
    sprite.sprite = "art/body.png";
    sprite.frames = {"art/body_0.png", "art/body_1.png"};
    sprite.color = {0.5f, 1, 1, 1};  // the element's tint, set by the game
    auto& animator = rig.AddComponent<animation::Animator>();
    animator.SetController(OneClip(R"({"path": "Body", "property": "Alpha", "keys": [[0, 1], [1, 0]]},
                                      {"path": "Body", "property": "TintG", "keys": [[0, 0.5]]},
                                      {"path": "Body", "property": "Frame", "keys": [[0, 0], [1, 5]]})"));
    // Halfway through, Alpha is 0.5, TintG stays at its single key 0.5, and Frame lies at 2.5
    // between 0 and 5.
    animator.Step(0.5f);
    // The tint multiplies the stored colour channel by channel: 0.5 x 1, 1 x 0.5, 1 x 1, 1 x 0.5.
    EXPECT_EQ(sprite.ShownColor(), (ui::Color{0.5f, 0.5f, 1, 0.5f}));
    EXPECT_EQ(sprite.ShownSprite(), "art/body_1.png");  // frame 2 is past the last: the last
    // No step follows: changing state alone must drop the tint and return from the frame list to
    // the plain sprite.
    animator.Play("Rest");
    EXPECT_EQ(sprite.ShownColor(), sprite.color);
    EXPECT_EQ(sprite.ShownSprite(), "art/body.png");
}

TEST(AnimatedLooks, AnInterfaceViewPopsAndFadesWithoutItsLayoutChanging) {
    scene::World world;
    auto& canvasObject = world.CreateObject("Canvas");
    auto& canvas = canvasObject.AddComponent<ui::Canvas>();
    // The canvas fills the 1000 x 1000 area given to the pass, which puts the pinned view's centre
    // at x = 500.
    canvasObject.AddComponent<ui::RectTransform>().layout = ui::LayoutRect::Stretch();
    auto& view = canvasObject.CreateChild("RewardView");
    auto& rect = view.AddComponent<ui::RectTransform>();
    rect.layout = ui::LayoutRect::Pinned({0.5f, 0.5f}, {100, 50});
    auto& group = view.AddComponent<ui::CanvasGroup>();
    auto& animator = view.AddComponent<animation::Animator>();
    animator.SetController(OneClip(R"({"property": "Scale", "keys": [[0, 1], [1, 3]]},
                                      {"property": "OffsetX", "keys": [[0, 0], [1, 20]]},
                                      {"property": "Alpha", "keys": [[0, 1], [1, 0]]})"));
    auto& icon = view.CreateChild("Icon");
    icon.AddComponent<ui::RectTransform>().layout = ui::LayoutRect::Stretch();
    auto& image = icon.AddComponent<Image>();
    auto& iconAnimator = icon.AddComponent<animation::Animator>();
    iconAnimator.SetController(OneClip(R"({"property": "TintR", "keys": [[0, 0]]})"));

    animator.Step(0.5f);
    iconAnimator.Step(0.5f);
    UiPass pass;
    // The pass runs after the animators have stepped and before the drawn rectangles are read, and
    // it runs again after the change of state.
    pass.Run({&canvas}, nullptr, nullptr, {0, 0, 1000, 1000});
    EXPECT_EQ(rect.layout, ui::LayoutRect::Pinned({0.5f, 0.5f}, {100, 50}));
    EXPECT_FLOAT_EQ(rect.DrawnRect().width, 200);   // scale 2 around its centre
    EXPECT_FLOAT_EQ(rect.DrawnRect().x, 500 + 10 - 100);  // moved 10 to the right
    EXPECT_FLOAT_EQ(group.Shown().alpha, 0.5f);
    // The fade shows in Shown() while the stored alpha keeps the game's value.
    EXPECT_EQ(group.state.alpha, 1.0f);
    EXPECT_EQ(image.AnimatedColor(), (ui::Color{0, 1, 1, 1}));
    EXPECT_EQ(image.color, ui::Color::White());

    animator.Play("Rest");
    pass.Run({&canvas}, nullptr, nullptr, {0, 0, 1000, 1000});
    EXPECT_FLOAT_EQ(rect.DrawnRect().width, 100);
    EXPECT_FLOAT_EQ(group.Shown().alpha, 1.0f);
}

}  // namespace
}  // namespace engine::render
