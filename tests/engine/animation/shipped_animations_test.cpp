/*
 * Loads the shipped controllers from REELBOUND_DATA_DIR and plays them on real scene objects, so
 * an edit to the data that drops a state, parameter or event checked here makes a test fail. The
 * fixture's library supplies a controller, an Animator on an object in the fixture's world runs
 * it, and the tests move time on by calling Step themselves. Results come back on two paths:
 * EventLog records animation events, and RecordingListener reports finished states through a
 * static pointer that the fixture sets and clears.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation_event_receiver.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_library.h"
#include "engine/data/field.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

using namespace engine;
using namespace engine::animation;

namespace {

// The game registers its own listener under this name; here a recording one that only checks
// its field is there, so the shipped controllers load without the game.
class RecordingListener : public StateBehaviour {
public:
    void FromRecord(const data::Field& fields) override {
        fields.RejectUnknown({"_unitAnimationType"});
        type = fields.Get<std::string>("_unitAnimationType");
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& info) override {
        // A state can be updated many times after its clip has reached 1, so the flag limits the
        // report to one per entry; OnStateEnter arms it again.
        if (!finished && info.normalizedTime >= 1.0f) {
            finished = true;
            if (gFinished) gFinished->push_back(type);
        }
    }
    void OnStateEnter(Animator&, const AnimatorStateInfo&) override { finished = false; }

    // The tests never hold a listener themselves, so all listeners share this pointer. It is null
    // when no fixture is alive, which is why OnStateUpdate checks it before pushing.
    static inline std::vector<std::string>* gFinished = nullptr;
    std::string type;
    bool finished = false;
};

// Writes each event as handler, colon, string and integer run together: handler
// "HandleAnimationEvent" with string "Affect" and integer 0 becomes
// "HandleAnimationEvent:Affect0".
class EventLog : public scene::Component, public IAnimationEventReceiver {
public:
    void OnAnimationEvent(const AnimationEvent& e) override {
        lines.push_back(e.handler + ":" + e.stringParameter + std::to_string(e.intParameter));
    }
    std::vector<std::string> lines;
};

class ShippedAnimations : public ::testing::Test {
protected:
    ShippedAnimations() : library(REELBOUND_DATA_DIR) {
        // Must come before the first Controller call, because the shipped controllers refer to the
        // behaviour by this name.
        library.Behaviours().Register<RecordingListener>("UnitAnimationListener");
        RecordingListener::gFinished = &finished;
    }
    // The body runs before the members are destroyed, so no listener can push into the finished
    // list once that list is gone.
    ~ShippedAnimations() override { RecordingListener::gFinished = nullptr; }

    // Each call adds another unit to the same world and points events at the newest log, so a test
    // that loops over controllers reads only the current unit's events.
    Animator& MakeUnit(const std::string& controller) {
        scene::SceneObject& root = world.CreateObject("Unit");
        for (const char* part : {"Body", "Head", "Weapon", "Shadow"}) root.CreateChild(part);
        events = &root.AddComponent<EventLog>();
        Animator& a = root.AddComponent<Animator>();
        a.SetController(library.Controller(controller));
        return a;
    }
    // Fixed steps of a thirtieth of a second, so 0.5 takes about fifteen. Rounding in the running
    // sum can add one more step, so callers should not depend on the exact end time.
    void RunSeconds(Animator& a, float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 30) a.Step(1.0f / 30);
    }

    // Members are destroyed in reverse order, so the world and its animators go before the library
    // their controllers came from.
    AnimatorControllerLibrary library;
    scene::World world;
    std::vector<std::string> finished;
    EventLog* events = nullptr;
};

const std::vector<std::string> kUnitControllers = {"animations/humanoid.json", "animations/caster.json",
                                                   "animations/beast.json"};

TEST_F(ShippedAnimations, UnitControllersHaveTheStatesParametersAndClipsTheUnitsUse) {
    const std::vector<std::string> states = {"Idle",     "Move", "Attack",   "Ability1", "Ability2", "Ability3",
                                             "Die",      "Dissolve", "Revive", "Victory", "Hit"};
    const std::vector<std::pair<std::string, AnimatorParameterType>> parameters = {
        {"ability", AnimatorParameterType::Trigger}, {"id", AnimatorParameterType::Int},
        {"death", AnimatorParameterType::Trigger},   {"dissolve", AnimatorParameterType::Bool},
        {"revive", AnimatorParameterType::Bool},     {"hit", AnimatorParameterType::Trigger},
        {"isBattle", AnimatorParameterType::Bool},   {"isMove", AnimatorParameterType::Bool},
        {"victory", AnimatorParameterType::Trigger}, {"speedMultiplier", AnimatorParameterType::Float}};
    for (const std::string& reference : kUnitControllers) {
        SCOPED_TRACE(reference);
        const auto c = library.Controller(reference);
        for (const auto& [name, type] : parameters) {
            // The lookup gives npos for an unknown name, so the ASSERT has to stop the test before
            // that value is used as an index. The later lookups in this loop skip the check
            // because these have already passed.
            const std::size_t i = c->FindParameter(StringToHash(name));
            ASSERT_NE(i, AnimatorController::npos) << name;
            EXPECT_EQ(c->Parameters()[i].type, type) << name;
        }
        EXPECT_EQ(c->Parameters()[c->FindParameter(StringToHash("speedMultiplier"))].defaultFloat, 1.0f);
        for (const std::string& name : states) {
            const std::size_t i = c->FindState(StringToHash(name));
            ASSERT_NE(i, AnimatorController::npos) << name;
            const AnimatorState& s = c->States()[i];
            ASSERT_TRUE(s.clip) << name;
            EXPECT_GE(s.clip->length, 0.5f) << name;
            EXPECT_LE(s.clip->length, 1.5f) << name;
        }
        const AnimatorState& die = c->States()[c->FindState(StringToHash("Die"))];
        ASSERT_EQ(die.behaviours.size(), 1u);
        EXPECT_EQ(die.behaviours[0].type, "UnitAnimationListener");
        EXPECT_FALSE(die.clip->loop);
        // Every stage shows before it hits, and only through the model's handler. The humanoids'
        // third ability and the beasts' second hit twice, for the units whose series hits per Affect.
        for (const std::string name : {"Attack", "Ability1", "Ability2", "Ability3"}) {
            const AnimationClip& clip = *c->States()[c->FindState(StringToHash(name))].clip;
            // Keeps the clip's own event order, so the comparison below catches a swapped or
            // repeated stage as well as a missing one.
            std::vector<std::string> kinds;
            for (const AnimationEvent& e : clip.events) {
                EXPECT_EQ(e.handler, "HandleAnimationEvent") << name;
                kinds.push_back(e.stringParameter);
            }
            std::vector<std::string> expected{"Visualize", "Affect"};
            if ((reference == "animations/humanoid.json" && name == "Ability3") ||
                (reference == "animations/beast.json" && name == "Ability2"))
                expected.push_back("Affect");
            EXPECT_EQ(kinds, expected) << name;
        }
    }
}

// Walks one unit of each kind through a whole life: idle, ability, death, dissolve, revive and
// idle again. The steps build on each other, since each starts from the state the previous one
// left.
TEST_F(ShippedAnimations, AUnitAttacksDiesFadesAndComesBack) {
    for (const std::string& reference : kUnitControllers) {
        SCOPED_TRACE(reference);
        // The fixture lasts for all three controllers, so without this the "Die" reported by the
        // first unit would satisfy the check for the next ones.
        finished.clear();
        Animator& a = MakeUnit(reference);
        RunSeconds(a, 0.5f);
        EXPECT_TRUE(a.IsInState("Idle"));

        // The id chooses which ability the trigger starts, here 2 for Ability2, so both are set
        // before the step that acts on them.
        a.SetInteger("id", 2);
        a.SetFloat("speedMultiplier", 2);
        a.SetTrigger("ability");
        a.Step(0.01f);
        EXPECT_TRUE(a.IsInState("Ability2"));
        RunSeconds(a, 1.0f);  // 1.2 s of clip at double speed
        EXPECT_TRUE(a.IsInState("Idle"));
        std::vector<std::string> expected{"HandleAnimationEvent:Visualize0", "HandleAnimationEvent:Affect0"};
        if (reference == "animations/beast.json") expected.push_back("HandleAnimationEvent:Affect0");
        EXPECT_EQ(events->lines, expected);

        a.SetTrigger("death");
        // Long enough for the clip to end, yet the unit stays in Die: nothing moves it on until
        // dissolve is set.
        RunSeconds(a, 1.2f);
        EXPECT_TRUE(a.IsInState("Die"));
        EXPECT_NE(std::find(finished.begin(), finished.end(), "Die"), finished.end());
        a.SetBool("dissolve", true);
        RunSeconds(a, 1.2f);
        EXPECT_TRUE(a.IsInState("Dissolve"));
        const auto* body = a.Owner().Transform().Find("Body");
        ASSERT_TRUE(body);
        // Both flags change before the next step, so the animator sees dissolve already off when
        // it looks at revive.
        a.SetBool("dissolve", false);
        a.SetBool("revive", true);
        a.Step(0.01f);
        EXPECT_TRUE(a.IsInState("Revive"));
        RunSeconds(a, 0.4f);
        a.SetBool("revive", false);
        a.Step(0.01f);
        EXPECT_TRUE(a.IsInState("Idle"));
    }
}

// Plays the effect by state name rather than by trigger, and checks scale and events at chosen
// moments of the clip.
TEST_F(ShippedAnimations, TheEffectPopsFadesAndCallsExitAnimationOnceAtItsEnd) {
    scene::SceneObject& view = world.CreateObject("RewardView");
    events = &view.AddComponent<EventLog>();
    Animator& a = view.AddComponent<Animator>();
    a.SetController(library.Controller("animations/effect.json"));
    a.Step(0.5f);
    EXPECT_TRUE(a.IsInState("Idle"));
    EXPECT_EQ(view.Transform().LocalScale().x, 1.0f);
    a.Play("Effect");
    a.Step(0.15f);
    EXPECT_GT(view.Transform().LocalScale().x, 1.1f);  // the punch
    // Brings the time since Play to 0.75 s, still short of the end, so the exit event must not
    // have fired yet.
    a.Step(0.6f);
    EXPECT_TRUE(events->lines.empty());
    a.Step(0.05f);
    // Runs far past the end, to 1.8 s in all, so an event that fired a second time would show as
    // an extra line.
    a.Step(1.0f);
    EXPECT_EQ(events->lines, (std::vector<std::string>{"ExitAnimation:0"}));
    EXPECT_EQ(view.Transform().LocalScale().x, 1.0f);
    const AnimationClip& clip = *library.Clip("animations/clips/effect.json");
    ASSERT_EQ(clip.events.size(), 1u);
    // The event sits exactly on the last moment of the clip, the edge where an animator could skip
    // it or fire it twice.
    EXPECT_EQ(clip.events[0].time, clip.length);
}

TEST_F(ShippedAnimations, AButtonsLooksFollowItsTriggersEvenTheOneItIsIn) {
    scene::SceneObject& button = world.CreateObject("SpinButton");
    Animator& a = button.AddComponent<Animator>();
    a.SetController(library.Controller("animations/button.json"));
    a.Step(0.016f);
    EXPECT_TRUE(a.IsInState("Activated"));
    a.SetTrigger("Pressed");
    a.Step(0.2f);
    EXPECT_TRUE(a.IsInState("Pressed"));
    EXPECT_NEAR(button.Transform().LocalScale().x, 0.92f, 1e-5f);
    // Its own trigger again is spent at once, so it cannot pull the button back later.
    a.SetTrigger("Pressed");
    // GetBool on a trigger tells whether it is still waiting, so false here means this one step
    // consumed it.
    a.Step(0.016f);
    EXPECT_FALSE(a.GetBool("Pressed"));
    a.SetTrigger("Activated");
    a.Step(0.2f);
    EXPECT_TRUE(a.IsInState("Activated"));
    EXPECT_EQ(button.Transform().LocalScale().x, 1.0f);
    // Each look is the name of both a trigger and a state, and "Deactived" has to be spelled as
    // the controller spells it.
    for (const char* look : {"Deactived", "Selected"}) {
        a.SetTrigger(look);
        a.Step(0.2f);
        EXPECT_TRUE(a.IsInState(look)) << look;
    }
}

}  // namespace
