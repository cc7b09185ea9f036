/*
 * Drives button, toggle and slider logic directly, with no router or frame loop in between. The
 * tests call the pointer handlers, Submit and Update themselves, then check the resulting state
 * and what the signals reported. A click is an event of its own that follows the release, so a
 * full press takes three calls, and time for a hold passes through Update.
 */
#include "engine/ui/button_logic.h"

#include <gtest/gtest.h>

#include "engine/ui/slider_logic.h"
#include "engine/ui/toggle_logic.h"

namespace engine::ui {
namespace {

struct Counts {
    int press = 0, release = 0, click = 0, hold = 0;
};

// Wires each of four button signals to a counter. The handlers capture this, so an instance has to
// stay where it was built: a copy's button would not count into the copy. The connections are
// declared after the button and are therefore destroyed before it.
struct Wired {
    ButtonLogic b;
    Counts n;
    std::vector<signals::Connection> c;
    Wired() {
        c.push_back(b.onPress.Connect([this] { ++n.press; }));
        c.push_back(b.onRelease.Connect([this] { ++n.release; }));
        c.push_back(b.onClick.Connect([this] { ++n.click; }));
        c.push_back(b.onHold.Connect([this] { ++n.hold; }));
    }
    void Press() { PointerEvent e; b.OnPointerDown(e); }
    void Release() { PointerEvent e; b.OnPointerUp(e); }
    void Click() { PointerEvent e; b.OnPointerClick(e); }
};

TEST(Button, LooksFollowThePress) {
    Wired w;
    EXPECT_EQ(w.b.Look(), ButtonLook::Normal);
    w.Press();
    EXPECT_EQ(w.b.Look(), ButtonLook::Pressed);
    w.Release();
    w.Click();
    EXPECT_EQ(w.b.Look(), ButtonLook::Normal);
    EXPECT_EQ(w.n.press, 1);
    EXPECT_EQ(w.n.click, 1);
    w.b.SetInteractable(false);
    EXPECT_EQ(w.b.Look(), ButtonLook::Disabled);
}

TEST(Button, ADisabledButtonRaisesNothing) {
    Wired w;
    w.b.SetInteractable(false);
    w.Press();
    w.Release();
    w.Click();
    w.b.Submit();
    EXPECT_EQ(w.n.press + w.n.release + w.n.click, 0);
}

TEST(Button, DisablingMidPressCancelsIt) {
    Wired w;
    w.b.SetHoldSeconds(0.5f);
    w.Press();
    // Disabling ends the press for good, and enabling again does not revive it. Neither the 1 s
    // that follows, twice the hold threshold, nor the release raises a signal.
    w.b.SetInteractable(false);
    w.b.SetInteractable(true);
    w.b.Update(1);
    w.Release();
    EXPECT_EQ(w.n.hold, 0);
    EXPECT_EQ(w.n.release, 0);
}

TEST(Button, HoldFiresOncePerPressAtTheThreshold) {
    Wired w;
    w.b.SetHoldSeconds(0.5f);
    w.Press();
    w.b.Update(0.3f);
    EXPECT_EQ(w.n.hold, 0);
    // 0.3 + 0.2 just reaches the 0.5 s threshold, and reaching it is enough. The next 5 s add no
    // second hold, as it takes a new press to arm it again.
    w.b.Update(0.2f);
    EXPECT_EQ(w.n.hold, 1);
    w.b.Update(5);
    EXPECT_EQ(w.n.hold, 1);
    w.Release();
    w.Click();
    EXPECT_EQ(w.n.click, 1);  // by default a hold still clicks
    w.Press();
    w.b.Update(0.6f);
    EXPECT_EQ(w.n.hold, 2);
}

TEST(Button, HoldCanCancelTheClick) {
    Wired w;
    w.b.SetHoldSeconds(0.5f);
    w.b.SetHoldCancelsClick(true);
    w.Press();
    // The hold at 1 s spoils the click of this press alone, even though the click event still
    // arrives after the release.
    w.b.Update(1);
    w.Release();
    w.Click();
    EXPECT_EQ(w.n.click, 0);
    w.Press();  // a short press clicks again
    w.Release();
    w.Click();
    EXPECT_EQ(w.n.click, 1);
}

TEST(Button, NoHoldWithoutAThreshold) {
    Wired w;
    w.Press();
    w.b.Update(100);
    EXPECT_EQ(w.n.hold, 0);
}

TEST(Toggle, GroupKeepsOneOn) {
    ToggleGroupLogic group;
    ToggleLogic a, b;
    a.SetIsOn(true);
    a.SetGroup(&group);
    b.SetGroup(&group);
    std::vector<bool> aChanges;
    // Connected after both toggles have joined, so the list holds just what b's Submit causes: one
    // change of a to off.
    auto c = a.onValueChanged.Connect([&](bool on) { aChanges.push_back(on); });
    b.Submit();
    EXPECT_TRUE(b.IsOn());
    EXPECT_FALSE(a.IsOn());
    EXPECT_EQ(aChanges, std::vector<bool>{false});
    b.Submit();  // the one that is on stays on
    EXPECT_TRUE(b.IsOn());
    group.allowSwitchOff = true;
    b.Submit();
    EXPECT_EQ(group.ActiveToggle(), nullptr);
}

TEST(Toggle, OutlivingItsGroupIsSafe) {
    ToggleLogic t;
    {
        ToggleGroupLogic g;
        t.SetGroup(&g);
    }
    // The group clears the toggle's pointer to it when it is destroyed, and Submit then works as
    // on a toggle without a group.
    EXPECT_EQ(t.Group(), nullptr);
    t.Submit();
    EXPECT_TRUE(t.IsOn());
}

TEST(Slider, FillAndValueFromPointer) {
    SliderLogic s;
    s.SetRange(0, 10);
    s.SetValue(7);
    const Rect area{100, 0, 200, 20};
    struct Case { SliderDirection d; Rect fill; };
    // A value of 7 in 0 to 10 fills 0.7 of the area: 140 of 200 across or 14 of 20 down. The
    // reversed directions keep the far edge, so the fill starts at 300 - 140 = 160 or at 20 - 14 =
    // 6.
    const Case cases[] = {
        {SliderDirection::LeftToRight, {100, 0, 140, 20}},
        {SliderDirection::RightToLeft, {160, 0, 140, 20}},
        {SliderDirection::TopToBottom, {100, 0, 200, 14}},
        {SliderDirection::BottomToTop, {100, 6, 200, 14}},
    };
    for (auto& c : cases) {
        s.SetDirection(c.d);
        Rect f = s.FillRect(area);
        EXPECT_NEAR(f.x, c.fill.x, 1e-4);
        EXPECT_NEAR(f.y, c.fill.y, 1e-4);
        EXPECT_NEAR(f.width, c.fill.width, 1e-4);
        EXPECT_NEAR(f.height, c.fill.height, 1e-4);
    }
    s.SetDirection(SliderDirection::LeftToRight);
    s.SetArea(area);
    PointerEvent e;
    // The pointer is 50 into a width of 200, a quarter of the range, hence 2.5. The later drag to
    // 1000 lies far past the right edge and stops at the maximum.
    e.position = {150, 10};
    s.OnPointerDown(e);
    EXPECT_FLOAT_EQ(s.Value(), 2.5f);
    e.position = {1000, 10};
    s.OnDrag(e);
    EXPECT_FLOAT_EQ(s.Value(), 10);
}

TEST(Slider, ClampsRoundsAndNotifiesOnlyOnChange) {
    SliderLogic s;
    s.SetRange(0, 10);
    int changes = 0;
    auto c = s.onValueChanged.Connect([&](float) { ++changes; });
    s.SetValue(20);
    EXPECT_EQ(s.Value(), 10);
    s.SetValue(10);
    // Setting 20 stores 10 and counts as one change; setting 10 again counts as none. Rounding 3.4
    // to 3 below makes the second, and the silent 7 is not counted.
    EXPECT_EQ(changes, 1);
    s.SetWholeNumbers(true);
    s.SetValue(3.4f);
    EXPECT_EQ(s.Value(), 3);
    s.SetValueWithoutNotify(7);
    EXPECT_EQ(changes, 2);
    s.SetValue(std::nanf(""));
    EXPECT_EQ(s.Value(), 0);
    SliderLogic empty;
    // A range from 5 to 5 has no width, so a plain division would give 0/0, which is NaN; the
    // expected answer is 0.
    empty.SetRange(5, 5);
    EXPECT_EQ(empty.NormalizedValue(), 0);
}

}  // namespace
}  // namespace engine::ui
