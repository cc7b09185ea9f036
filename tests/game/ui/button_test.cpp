/*
 * Drives a Button through pointer events, loop frames and direct state calls, and checks which
 * events it raises, in which order, and which state it ends in. ButtonWorld holds the loop, the
 * world and the button, and its listeners append one word per event to a single string, so a
 * comparison of that string checks count and order at once. The looks are checked apart from the
 * events: TakeTriggers reads the animator's triggers and clears them. One further test covers the
 * recording menu screen used by other tests.
 */
#include "game/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/state_behaviour.h"
#include "engine/data/document.h"
#include "engine/loop/main_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "recording_main_menu_screen.h"

namespace {

using game::ui::Button;
using game::ui::ButtonState;

// The looks: one trigger per state and a state without a clip, so triggers stay set for a test
// to read and reset.
std::shared_ptr<const engine::animation::AnimatorController> ButtonLooks() {
    // Static, so one registry serves each call and lives on after the controllers built with it.
    static engine::animation::StateBehaviourRegistry behaviours;
    const auto doc = engine::data::Document::Parse(R"({
      "parameters": [{"name": "Activated", "type": "Trigger"}, {"name": "Deactived", "type": "Trigger"},
                     {"name": "Pressed", "type": "Trigger"}, {"name": "Selected", "type": "Trigger"}],
      "states": [{"name": "Normal"}]})",
                                                   "animations/button.json");
    // The lambda is the clip lookup. The single state names no clip, so a call to it means the
    // record has changed.
    return std::make_shared<const engine::animation::AnimatorController>(engine::animation::AnimatorController::FromRecord(
        doc.Root(), behaviours, [](const engine::data::Field& f) -> std::shared_ptr<const engine::animation::AnimationClip> {
            f.Fail("no clips");
        }));
}

// The triggers set since the last call, in state order, each reset once read.
std::string TakeTriggers(engine::animation::Animator& animator) {
    std::string set;
    // The list fixes the order of the result, whatever order the triggers were set in. Two
    // triggers left set read as "Activated Pressed", so an extra trigger shows up in the
    // comparison.
    for (const char* name : {"Activated", "Deactived", "Pressed", "Selected"}) {
        if (!animator.IsTriggerSet(engine::animation::StringToHash(name))) continue;
        set += (set.empty() ? "" : " ") + std::string(name);
        animator.ResetTrigger(name);
    }
    return set;
}

// A button on a scene object of a world driven by the main loop, with every event it raises
// written down in order.
struct ButtonWorld {
    // Declared before the world, so it is destroyed after it: the world is connected to this loop
    // and must not outlive it.
    engine::loop::MainLoop loop;
    engine::scene::World world;
    Button* button = nullptr;
    engine::animation::Animator* animator = nullptr;
    std::string events;

    ButtonWorld() {
        world.Connect(loop);
        auto& object = world.CreateObject("Button");
        // The animator and its controller come before the button, because the button looks for its
        // animator on the same object.
        animator = &object.AddComponent<engine::animation::Animator>();
        animator->SetController(ButtonLooks());
        // Takes its object's animator for its looks.
        button = &object.AddComponent<Button>();
        // The listeners capture this, so a ButtonWorld has to stay where it was built and must not
        // be copied or moved.
        button->AddPressListener([this] { Note("press"); });
        button->AddUnpressListener([this] { Note("unpress"); });
        button->AddHoldListener([this] { Note("hold"); });
        button->AddClickListener([this] { Note("click"); });
        // The state is written by its enum name, capitalised, which tells a state change "Pressed"
        // from the pointer event "press".
        button->AddButtonStateListener([this](ButtonState s) { Note(std::string(engine::data::EnumToName(s))); });
    }
    void Note(const std::string& what) { events += (events.empty() ? "" : " ") + what; }
    // Calls the handler directly with a default event: no hit test takes part and no time passes
    // until Frames is called.
    void Down() {
        engine::ui::PointerEvent e;
        button->OnPointerDown(e);
    }
    void Up() {
        engine::ui::PointerEvent e;
        button->OnPointerUp(e);
    }
    void Click() {
        engine::ui::PointerEvent e;
        button->OnPointerClick(e);
    }
    // Time moves only here. Hold tests depend on n times dt, so Frames(5) at the default step is
    // 0.5 s.
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) loop.Frame(dt);
    }
};

struct FlagsCase {
    const char* name;
    bool onDown, onUp, onClick;
    const char* events;  // of a press, a release and a click
    ButtonState state;
    ButtonState lastState;
};

// GoogleTest finds this by argument lookup and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const FlagsCase& c, std::ostream* os) { *os << c.name; }

class ButtonFlags : public ::testing::TestWithParam<FlagsCase> {};

// Traced for "All": down goes from Activated to Pressed, up returns to Activated with Pressed as
// the last state, and click goes to Selected with Activated as the last state. The pointer events
// are raised whichever flags are set, and a state change is written before its pointer event.
TEST_P(ButtonFlags, ChangeTheStateOnlyWhereTheyAreSet) {
    const FlagsCase& c = GetParam();
    ButtonWorld w;
    w.button->SetChangeStateOnPointDown(c.onDown);
    w.button->SetChangeStateOnPointUp(c.onUp);
    w.button->SetChangeStateOnPointClick(c.onClick);
    w.Down();
    w.Up();
    w.Click();
    EXPECT_EQ(w.events, c.events);
    EXPECT_EQ(w.button->State(), c.state);
    EXPECT_EQ(w.button->LastState(), c.lastState);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ButtonFlags,
    ::testing::Values(
        FlagsCase{"None", false, false, false, "press unpress click", ButtonState::Activated, ButtonState::Activated},
        // Up goes back to the last state: the one before Pressed.
        FlagsCase{"DownAndUp", true, true, false, "Pressed press Activated unpress click", ButtonState::Activated,
                  ButtonState::Pressed},
        FlagsCase{"DownOnly", true, false, false, "Pressed press unpress click", ButtonState::Pressed,
                  ButtonState::Activated},
        FlagsCase{"ClickOnly", false, false, true, "press unpress Selected click", ButtonState::Selected,
                  ButtonState::Activated},
        FlagsCase{"All", true, true, true, "Pressed press Activated unpress Selected click", ButtonState::Selected,
                  ButtonState::Activated}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Button, ADeactivatedButtonIgnoresThePointerAndRaisesNothing) {
    ButtonWorld w;
    w.button->SetChangeStateOnPointDown(true);
    w.button->SetChangeStateOnPointClick(true);
    w.button->SetMaxHoltTime(0.2f);
    w.button->Deactivated();
    // Deactivated raises a state event itself. It is cleared so that the rest of the test sees
    // only what the pointer causes.
    w.events.clear();
    w.Down();
    // 0.5 s is well past the 0.2 s threshold, so a press that had been accepted would show a hold
    // here.
    w.Frames(5);
    w.Up();
    w.Click();
    EXPECT_EQ(w.events, "");
    EXPECT_FALSE(w.button->IsAvailable());
    EXPECT_EQ(w.button->State(), ButtonState::Deactived);
}

TEST(Button, AHoldFiresOncePerPressAfterTheThreshold) {
    ButtonWorld w;
    w.button->SetMaxHoltTime(0.6f);
    w.Down();
    // A step of 0.125 is exact in binary, so the sum carries no rounding error that could move the
    // hold to another frame.
    w.Frames(5, 0.125);  // 0.625 s held: the sixth frame sees the threshold
    EXPECT_EQ(w.events, "press");
    w.Frames(1, 0.125);
    EXPECT_EQ(w.events, "press hold");
    w.Frames(20);
    EXPECT_EQ(w.events, "press hold") << "once per press";
    w.Up();
    // The second press lasts 0.3 s, half the threshold. The ten frames after its release add
    // another second, which must not count towards a hold.
    w.Down();
    w.Frames(3);
    w.Up();
    w.Frames(10);
    EXPECT_EQ(w.events, "press hold unpress press unpress") << "a short press is no hold";
}

TEST(Button, WithoutAThresholdNothingIsAHold) {
    ButtonWorld w;
    w.Down();
    w.Frames(100);
    EXPECT_EQ(w.events, "press");
}

TEST(Button, StateChangesFireTheTriggerOfTheNewStateAndKeepTheLastState) {
    ButtonWorld w;
    // An assertion that stops the test, since the triggers below are read from this animator.
    ASSERT_EQ(w.button->Animator(), w.animator);
    w.button->Deactivated();
    EXPECT_EQ(TakeTriggers(*w.animator), "Deactived");
    w.button->Deactivated();  // no change, no event, no look
    EXPECT_EQ(TakeTriggers(*w.animator), "");
    w.button->Selected();
    EXPECT_EQ(TakeTriggers(*w.animator), "Selected");
    // Selected is already the state, so this sets no trigger again. The read below finds Pressed
    // alone, and six calls in all give four events.
    w.button->SetState(ButtonState::Selected);
    w.button->SetState(ButtonState::Pressed);
    EXPECT_EQ(TakeTriggers(*w.animator), "Pressed");
    w.button->Activated();
    EXPECT_EQ(TakeTriggers(*w.animator), "Activated");
    EXPECT_EQ(w.events, "Deactived Selected Pressed Activated");
    EXPECT_EQ(w.button->LastState(), ButtonState::Pressed);
    // Only the button lets go of the animator. The component stays on the object, so its triggers
    // can still be read.
    w.button->SetAnimator(nullptr);
    w.button->Deactivated();
    EXPECT_EQ(TakeTriggers(*w.animator), "") << "without an animator no look is touched";
}

TEST(Button, RemovedAndDisconnectedListenersHearNothing) {
    ButtonWorld w;
    int clicks = 0;
    const auto token = w.button->AddClickListener([&] { ++clicks; });
    {
        // The connection ends with the block, while the token needs an explicit removal. The first
        // click adds 1 and 10. A total of 12 would mean the token listener survived, and 21 the
        // connection.
        auto connection = w.button->ConnectClick([&] { clicks += 10; });
        w.Click();
    }
    w.button->RemoveClickListener(token);
    w.Click();
    EXPECT_EQ(clicks, 11);
}

TEST(Button, SetActiveShowsAndHidesItsObject) {
    ButtonWorld w;
    w.button->SetActive(false);
    EXPECT_FALSE(w.button->GameObject().ActiveSelf());
    w.button->SetActive(true);
    EXPECT_TRUE(w.button->GameObject().ActiveSelf());
}

TEST(RecordingMainMenuScreen, RecordsEachAllButtonsCallWithItsExceptions) {
    test_ui::RecordingMainMenuScreen menu;
    using game::ui::MainMenuButtonType;
    menu.DeactivatedAllButton({MainMenuButtonType::BattleTab});
    menu.ResetAllButton();
    using Record = test_ui::RecordingMainMenuScreen::Record;
    using Call = test_ui::RecordingMainMenuScreen::Call;
    // A reset without arguments is recorded with an empty exception list, and the calls keep their
    // order.
    EXPECT_EQ(menu.Calls(), (std::vector<Record>{{Call::Deactivated, {MainMenuButtonType::BattleTab}}, {Call::Reset, {}}}));
}

}  // namespace

namespace {

// After a paid spin the tabs were greyed and put back; a refused spin then puts them "back"
// again. Only a greyed button returns to its LastState, so the second reset leaves it alone.
TEST(Button, ResetToLastStateOnlyLeavesDeactived) {
    struct Case {
        const char* name;
        std::vector<ButtonState> before;  // states set in order before the reset
        ButtonState after;
    };
    const Case cases[] = {
        {"GreyedThenReset", {ButtonState::Deactived}, ButtonState::Activated},
        {"SelectedGreyed", {ButtonState::Selected, ButtonState::Deactived}, ButtonState::Selected},
        // The second reset after a paid spin: LastState is Deactived, the state Activated.
        {"ResetTwice", {ButtonState::Deactived, ButtonState::Activated}, ButtonState::Activated},
        {"SelectedNotGreyed", {ButtonState::Pressed, ButtonState::Selected}, ButtonState::Selected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, so each one starts from Activated with no earlier last
        // state.
        ButtonWorld w;
        for (ButtonState s : c.before) w.button->SetState(s);
        w.button->ResetToLastState();
        EXPECT_EQ(w.button->State(), c.after);
        EXPECT_TRUE(w.button->IsAvailable());
    }
}

}  // namespace
