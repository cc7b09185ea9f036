#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_library.h"
#include "engine/input/keyboard_focus.h"
#include "engine/render/image.h"
#include "engine/render/ui_pass.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/sort_order_override.h"
#include "engine/ui/state_look.h"
#include "engine/ui/toggle.h"

// The game's layers as the Main scene stacks them: one root canvas holding the full screens, the
// menu on a nested canvas above them, and a modal above the menu whose first child is a backdrop
// filling the window. What the pointer and the keyboard focus can reach follows what is seen.
namespace engine::render {
namespace {

constexpr ui::Rect kWindow{0, 0, 540, 960};

// Anything beneath the interface that a press could reach (the battle field's picking).
struct WorldBehind : ui::IHitSource {
    int asked = 0;
    std::optional<ui::HitTarget> Hit(ui::Vec2, ui::Vec2) override {
        ++asked;
        return std::nullopt;
    }
};

struct Layers : ::testing::Test {
    scene::World world;
    UiPass pass;
    ui::PointerRouter router;
    WorldBehind behind;
    input::InputActions actions;
    input::KeyboardFocus focus{actions, pass};
    ui::Canvas* root = nullptr;
    scene::SceneObject* modal = nullptr;
    ui::Button* reel = nullptr;  // on the full screen
    ui::Button* tab = nullptr;   // on the menu, over the same spot as the reel
    ui::Button* ok = nullptr;
    ui::Button* cancel = nullptr;
    std::vector<std::string> clicks;

    Layers() {
        auto& canvasRoot = world.CreateObject("CanvasRoot");
        root = &canvasRoot.AddComponent<ui::Canvas>();
        root->sortingOrder = 10;
        canvasRoot.AddComponent<ui::RectTransform>().layout = ui::LayoutRect::Stretch();
        // The menu comes first among the children, as in the scene, yet sorts above the screens.
        auto& hud = Child(canvasRoot, "Hud", ui::LayoutRect::Stretch());
        Nested(hud, 20);
        tab = &AddButton(hud, "Tab", ui::LayoutRect::Pinned({0.5f, 1}, {200, 100}, {0, -50}));
        auto& screens = Child(canvasRoot, "Screens", ui::LayoutRect::Stretch());
        auto& battle = Child(screens, "Battle", ui::LayoutRect::Stretch());
        reel = &AddButton(battle, "Reel", ui::LayoutRect::Pinned({0.5f, 1}, {300, 100}, {0, -50}));
        AddButton(battle, "Bet", ui::LayoutRect::Pinned({0.5f, 0.5f}, {100, 60}));
        modal = &Child(screens, "Modal", ui::LayoutRect::Stretch());
        Nested(*modal, 30);
        auto& blocker = Child(*modal, "Blocker", ui::LayoutRect::Stretch());
        blocker.AddComponent<Image>().color = {0, 0, 0, 0.6f};
        auto& panel = Child(*modal, "Panel", ui::LayoutRect::Pinned({0.5f, 0.5f}, {400, 300}));
        panel.AddComponent<Image>();
        ok = &AddButton(panel, "Ok", ui::LayoutRect::Pinned({0.25f, 0.8f}, {120, 60}));
        cancel = &AddButton(panel, "Cancel", ui::LayoutRect::Pinned({0.75f, 0.8f}, {120, 60}));
        router.AddSource(&pass.Hits());
        router.AddSource(&behind);
    }

    static scene::SceneObject& Child(scene::SceneObject& parent, const std::string& name, const ui::LayoutRect& r) {
        auto& o = parent.CreateChild(name);
        o.AddComponent<ui::RectTransform>().layout = r;
        return o;
    }
    static void Nested(scene::SceneObject& o, int order) {
        auto& c = o.AddComponent<ui::Canvas>();
        c.overrideSorting = true;
        c.sortingOrder = order;
    }
    ui::Button& AddButton(scene::SceneObject& parent, const std::string& name, const ui::LayoutRect& r) {
        auto& o = Child(parent, name, r);
        o.AddComponent<Image>();
        auto& b = o.AddComponent<ui::Button>();
        clickLog.push_back(b.OnClick().Connect([this, name] { clicks.push_back(name); }));
        return b;
    }

    void Frame() {
        pass.Run({root}, nullptr, nullptr, kWindow);
        focus.Refresh();
    }
    void Tap(ui::Vec2 p) {
        router.Down(0, ui::PointerButton::Left, p, p);
        router.Up(0, p, p);
    }
    std::vector<scene::Component*> Reachable() const {
        std::vector<scene::Component*> out;
        for (const auto& c : pass.Buttons()) out.push_back(c.component);
        return out;
    }

    std::vector<signals::Connection> clickLog;
};

TEST_F(Layers, TheMenuIsOverTheFullScreenAndTheModalsBackdropSwallowsEveryPressBeneathIt) {
    modal->SetActive(false);
    Frame();
    const ui::Vec2 bottom{270, 910};  // where the tab lies over the reel
    Tap(bottom);
    Tap(tab->GameObject().GetComponent<ui::RectTransform>()->DrawnRect().Center());
    EXPECT_EQ(clicks, (std::vector<std::string>{"Tab", "Tab"}));
    // A key bound to the reel is refused as the click in its middle would be.
    EXPECT_TRUE(focus.Covered(reel));
    EXPECT_FALSE(focus.Covered(tab));

    modal->SetActive(true);
    Frame();
    clicks.clear();
    behind.asked = 0;
    for (ui::Vec2 p : {bottom, ui::Vec2{20, 20}, ui::Vec2{270, 480}}) Tap(p);
    EXPECT_TRUE(clicks.empty()) << clicks.front();
    EXPECT_EQ(behind.asked, 0) << "nothing under the backdrop is asked, not even the world";
    Tap(ok->GameObject().GetComponent<ui::RectTransform>()->DrawnRect().Center());
    EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});
}

TEST_F(Layers, TheFocusMovesOnlyAmongTheTopModalsButtons) {
    modal->SetActive(false);
    Frame();
    EXPECT_EQ(Reachable().size(), 3u) << "the menu's and the full screen's";
    actions.Dispatch(input::InputAction::FocusNext);
    ASSERT_NE(focus.Focused(), nullptr);

    modal->SetActive(true);
    Frame();
    EXPECT_EQ(Reachable(), (std::vector<scene::Component*>{ok, cancel}));
    EXPECT_EQ(focus.Focused(), nullptr) << "a focus under the backdrop goes";
    EXPECT_TRUE(focus.Covered(tab));
    EXPECT_TRUE(focus.Covered(reel));
    EXPECT_FALSE(focus.Covered(ok));
    std::vector<scene::Component*> visited;
    for (int i = 0; i < 4; ++i) {
        actions.Dispatch(input::InputAction::FocusNext);
        visited.push_back(focus.Focused());
    }
    EXPECT_EQ(visited, (std::vector<scene::Component*>{ok, cancel, ok, cancel}));
    actions.Dispatch(input::InputAction::Spin);
    EXPECT_EQ(clicks, std::vector<std::string>{"Cancel"});
}

// A raised card draws, and takes the pointer, above the neighbour laid over it; lowered, the grid's
// own order holds again.
TEST(SortOrderOverride, ARaisedObjectIsDrawnAndHitAboveItsNeighbours) {
    scene::World world;
    auto& grid = world.CreateObject("Grid");
    auto& canvas = grid.AddComponent<ui::Canvas>();
    grid.AddComponent<ui::RectTransform>().layout = ui::LayoutRect::Stretch();
    auto card = [&](const char* name, float x) -> ui::Button& {
        auto& o = grid.CreateChild(name);
        o.AddComponent<ui::RectTransform>().layout = ui::LayoutRect::Pinned({0, 0}, {200, 200}, {x, 100});
        o.AddComponent<Image>();
        return o.AddComponent<ui::Button>();
    };
    ui::Button& first = card("First", 100);
    ui::Button& second = card("Second", 200);  // laid over the first one's right half
    auto& lift = first.GameObject().AddComponent<ui::SortOrderOverride>();
    UiPass pass;
    ui::PointerRouter router;
    router.AddSource(&pass.Hits());
    std::vector<std::string> clicks;
    auto a = first.OnClick().Connect([&] { clicks.push_back("First"); });
    auto b = second.OnClick().Connect([&] { clicks.push_back("Second"); });
    const ui::Vec2 overlap{150, 100};
    auto tap = [&] {
        pass.Run({&canvas}, nullptr, nullptr, kWindow);
        router.Down(0, ui::PointerButton::Left, overlap, overlap);
        router.Up(0, overlap, overlap);
    };
    tap();
    ASSERT_EQ(pass.Buttons().size(), 2u);
    EXPECT_EQ(pass.Buttons().back().component, &first) << "drawn last";
    lift.SetRaised(false);
    tap();
    EXPECT_EQ(clicks, (std::vector<std::string>{"First", "Second"}));
}

// Looks follow the state: each change fires its trigger once and the shipped looks play it; a
// toggle's look follows its value and whether it takes clicks.
TEST(StateLook, ChangesPlayTheirLookAndAToggleShowsItsValue) {
    scene::World world;
    animation::AnimatorControllerLibrary library(REELBOUND_DATA_DIR);
    auto& object = world.CreateObject("Toggle");
    object.AddComponent<ui::RectTransform>();
    auto& animator = object.AddComponent<animation::Animator>();
    animator.SetController(library.Controller("animations/selectable.json"));
    auto& toggle = object.AddComponent<ui::Toggle>();
    auto& look = object.AddComponent<ui::ToggleLook>();
    look.Awake();
    animator.Step(0.016f);
    EXPECT_TRUE(animator.IsInState("Normal"));
    toggle.SetIsOn(true);
    animator.Step(0.2f);
    EXPECT_TRUE(animator.IsInState("Selected"));
    toggle.logic.SetInteractable(false);
    look.LateUpdate(0);
    animator.Step(0.2f);
    EXPECT_TRUE(animator.IsInState("Disabled"));
    EXPECT_EQ(ui::ToggleLook::LookOf(toggle), ui::LookState::Disabled);

    auto* card = object.GetComponent<ui::StateLook>();
    ASSERT_NE(card, nullptr);
    card->SetState(ui::LookState::Highlighted);
    card->SetState(ui::LookState::Highlighted);
    animator.Step(0.2f);
    EXPECT_TRUE(animator.IsInState("Highlighted"));
    EXPECT_FALSE(animator.GetBool("Highlighted")) << "spent: nothing left to replay it";
}

}  // namespace
}  // namespace engine::render
