/*
 * Feeds raw pointer input to a router and checks which handlers hear about it and in what order.
 * Tests put rectangles with handlers into hit lists; the router looks through these for the widget
 * under the point, delivers to it or to a parent that takes that kind of event, and remembers the
 * press until the release. Later entries lie on top of earlier ones. The lists hold plain pointers
 * and own no handler, so each handler has to exist for as long as input can reach it.
 */
#include "engine/ui/pointer_router.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button_logic.h"
#include "engine/ui/pointer_down_area_logic.h"
#include "engine/ui/scroll_view_logic.h"

namespace engine::ui {
namespace {

// Records every event it gets, by name.
class Recorder : public IPointerHandler {
public:
    // The kinds mask is what the router goes by when it looks for a receiver, so events outside it
    // can pass to a parent. The log is shared by reference, which makes the order across several
    // widgets visible.
    Recorder(std::string name, std::vector<std::string>& log, std::uint32_t kinds) : _name(std::move(name)), _log(log), _kinds(kinds) {}
    std::uint32_t HandledEvents() const override { return _kinds; }
    void OnPointerDown(PointerEvent&) override { _log.push_back(_name + ".down"); }
    void OnPointerUp(PointerEvent&) override { _log.push_back(_name + ".up"); }
    void OnPointerClick(PointerEvent&) override { _log.push_back(_name + ".click"); }
    void OnBeginDrag(PointerEvent&) override { _log.push_back(_name + ".begin"); }
    void OnDrag(PointerEvent&) override { _log.push_back(_name + ".drag"); }
    void OnEndDrag(PointerEvent&) override { _log.push_back(_name + ".end"); }
    void OnScroll(PointerEvent&) override { _log.push_back(_name + ".scroll"); }

private:
    std::string _name;
    std::vector<std::string>& _log;
    std::uint32_t _kinds;
};

// Leaves out kPointerDrag, so a drag that starts on such a widget is free to go to a parent that
// takes drags.
constexpr std::uint32_t kPress = kPointerDown | kPointerUp | kPointerClick;

// The canvas is declared before the router that keeps its address, so it is destroyed after it.
// Tap presses and releases at one point, which gives a click and never a drag.
struct Fixture : ::testing::Test {
    std::vector<std::string> log;
    HitList canvas;
    PointerRouter router;
    Fixture() { router.AddSource(&canvas); }
    void Tap(Vec2 p) {
        router.Down(0, PointerButton::Left, p, p);
        router.Up(0, p, p);
    }
};

using PointerRouting = Fixture;

TEST_F(PointerRouting, TheTopmostWidgetTakesThePointer) {
    Recorder back("back", log, kPress), front("front", log, kPress);
    // After the rectangle come an optional clip, the flags for raycast target, blocking and
    // interactable, the handler and, where given, the parent's index. The first tap lies inside
    // both rectangles and the second inside back alone.
    canvas.Add({{0, 0, 100, 100}, {}, true, true, true, &back});
    canvas.Add({{50, 50, 100, 100}, {}, true, true, true, &front});
    Tap({75, 75});
    Tap({25, 25});
    EXPECT_EQ(log, (std::vector<std::string>{"front.down", "front.up", "front.click", "back.down", "back.up", "back.click"}));
}

TEST_F(PointerRouting, BlockingAndPassingThrough) {
    struct Case {
        bool raycastTarget, blocks, interactable;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {true, true, true, {"top.down", "top.up", "top.click"}},
        {true, true, false, {}},                                         // a dimmed panel swallows
        {true, false, true, {"under.down", "under.up", "under.click"}},  // a group that lets through
        {false, true, true, {"under.down", "under.up", "under.click"}},  // not a target at all
    };
    for (auto& c : cases) {
        log.clear();
        // The list still points at the recorders of the previous round, which are gone by now, so
        // it is emptied before the next tap.
        canvas.Clear();
        Recorder under("under", log, kPress), top("top", log, kPress);
        canvas.Add({{0, 0, 100, 100}, {}, true, true, true, &under});
        canvas.Add({{0, 0, 100, 100}, {}, c.raycastTarget, c.blocks, c.interactable, &top});
        Tap({10, 10});
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(PointerRouting, MasksClipWhatCanBeHit) {
    Recorder item("item", log, kPress);
    canvas.Add({{0, 0, 100, 300}, Rect{0, 0, 100, 100}, true, true, true, &item});
    Tap({50, 200});  // outside the mask: the item is scrolled out of view
    EXPECT_TRUE(log.empty());
    Tap({50, 50});
    // One tap that lands makes three entries: down, up and click.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(PointerRouting, EventsClimbToTheParentThatTakesThem) {
    Recorder panel("panel", log, kPress);
    int parent = canvas.Add({{0, 0, 200, 200}, {}, true, true, true, &panel});
    // Add returns the index of its entry, which links the icon to the panel. The icon is on top
    // and gets hit, but it has no handler, so the search climbs to the panel.
    canvas.Add({{10, 10, 50, 50}, {}, true, true, true, nullptr, parent});  // an icon on the panel
    Tap({20, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"panel.down", "panel.up", "panel.click"}));
}

TEST_F(PointerRouting, ReleasingElsewhereIsNoClick) {
    Recorder a("a", log, kPress), b("b", log, kPress);
    canvas.Add({{0, 0, 50, 50}, {}, true, true, true, &a});
    canvas.Add({{100, 0, 50, 50}, {}, true, true, true, &b});
    router.Down(0, PointerButton::Left, {10, 10}, {10, 10});
    // The release goes to the widget that was pressed, not to the one under the pointer, so b
    // hears nothing. A click would need both to be the same.
    router.Up(0, {110, 10}, {110, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"a.down", "a.up"}));
}

TEST_F(PointerRouting, ADragOnAButtonInAListScrollsTheListAndCancelsTheClick) {
    Recorder list("list", log, kPointerDrag), button("button", log, kPress);
    int l = canvas.Add({{0, 0, 200, 400}, {}, true, true, true, &list});
    canvas.Add({{0, 0, 200, 50}, {}, true, true, true, &button, l});
    // The button takes the press, and its parent, the list, is the one that handles drags. Moving
    // 5 is still a press; moving 40 starts the drag, which releases the button between the list's
    // begin and first drag event. The final release is back over the button, so it is the drag and
    // not the position that rules out the click.
    router.Down(0, PointerButton::Left, {20, 20}, {20, 20});
    router.Move(0, {20, 25}, {20, 25});  // under the threshold: still a press
    router.Move(0, {20, 60}, {20, 60});
    router.Up(0, {20, 20}, {20, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"button.down", "list.begin", "button.up", "list.drag", "list.end"}));
}

TEST_F(PointerRouting, AWidgetGoneBeforeTheReleaseIsSkipped) {
    auto doomed = std::make_unique<Recorder>("doomed", log, kPress);
    canvas.Add({{0, 0, 50, 50}, {}, true, true, true, doomed.get()});
    router.Down(0, PointerButton::Left, {10, 10}, {10, 10});
    // The entry leaves the list before its widget is destroyed. The router still remembers the
    // press at the release, yet it must not call through that old pointer, so the log ends with
    // the down event.
    canvas.Clear();
    doomed.reset();
    router.Up(0, {10, 10}, {10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"doomed.down"}));
}

TEST_F(PointerRouting, NothingHitFallsToTheNextSource) {
    HitList world;
    router.AddSource(&world);
    Recorder ui("ui", log, kPress), unit("unit", log, kPress);
    canvas.Add({{0, 0, 50, 50}, {}, true, true, true, &ui});
    world.Add({{0, 0, 500, 500}, {}, true, true, true, &unit});
    // Sources are asked in the order they were added. Both contain this point, and the canvas
    // comes first; at 300, 300 it has nothing, and the world gets the tap.
    Tap({10, 10});
    Tap({300, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"ui.down", "ui.up", "ui.click", "unit.down", "unit.up", "unit.click"}));
}

TEST_F(PointerRouting, TwoFingersAreIndependent) {
    Recorder a("a", log, kPress), b("b", log, kPress);
    canvas.Add({{0, 0, 50, 50}, {}, true, true, true, &a});
    canvas.Add({{100, 0, 50, 50}, {}, true, true, true, &b});
    // Presses are kept per pointer id, so the second finger going down before the first is lifted
    // disturbs neither, and each gets its own click.
    router.Down(1, PointerButton::Touch, {10, 10}, {10, 10});
    router.Down(2, PointerButton::Touch, {110, 10}, {110, 10});
    router.Up(1, {10, 10}, {10, 10});
    router.Up(2, {110, 10}, {110, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"a.down", "b.down", "a.up", "a.click", "b.up", "b.click"}));
}

TEST_F(PointerRouting, ThePointerDownAreaGetsThePositionAndArgumentlessListenersComeFirst) {
    PointerDownAreaLogic area;
    std::vector<std::string> order;
    Vec2 where;
    // Connected in the opposite order to the one expected, which proves that the area itself
    // raises onDown before onDownEvent.
    auto c1 = area.onDownEvent.Connect([&](const PointerEvent& e) { order.push_back("event"); where = e.position; });
    auto c2 = area.onDown.Connect([&] { order.push_back("plain"); });
    canvas.Add({{0, 0, 100, 100}, {}, true, true, true, &area});
    router.Down(0, PointerButton::Left, {42, 17}, {42, 17});
    EXPECT_EQ(order, (std::vector<std::string>{"plain", "event"}));
    EXPECT_EQ(where, (Vec2{42, 17}));
}

TEST_F(PointerRouting, CancelEndsPressesWithoutClicks) {
    ButtonLogic button;
    int clicks = 0;
    auto c = button.onClick.Connect([&] { ++clicks; });
    canvas.Add({{0, 0, 100, 100}, {}, true, true, true, &button});
    router.Down(0, PointerButton::Left, {5, 5}, {5, 5});
    EXPECT_TRUE(button.IsPressed());
    // Cancelling ends the press at once, so the Up that follows has nothing to finish and makes no
    // click, although it lands on the button.
    router.CancelAll();
    router.Up(0, {5, 5}, {5, 5});
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerRouting, WheelGoesToTheScrollViewUnderThePointer) {
    ScrollViewLogic view;
    view.settings.movement = ScrollMovement::Clamped;
    view.SetViewportSize({100, 100});
    view.SetContentSize({100, 1000});
    canvas.Add({{0, 0, 100, 100}, {}, true, true, true, &view});
    // Two steps down move the view by 60, or 30 a step. The content is 900 taller than the
    // viewport, so clamping does not come into play.
    router.Scroll({50, 50}, {50, 50}, {0, -2});  // wheel down
    EXPECT_FLOAT_EQ(view.Position().y, 60);
}

}  // namespace
}  // namespace engine::ui
