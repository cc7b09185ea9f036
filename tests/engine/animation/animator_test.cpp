/*
 * Drives Animator through small controllers written in JSON and compares what its listeners saw
 * with exact lists. AnimatorTest builds a rig, steps it by hand with Step, and collects animation
 * events in EventRecorder and behaviour calls in the Journal that gJournal points to. From one
 * step to the next, time runs from the old position up to but not including the new one, which
 * decides in which step an event fires. Other tests cover poses, running from the main loop,
 * loading through the library, and resets made from inside a callback. Behaviour types must be
 * registered before the rig that names them is made.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_event_receiver.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_controller_library.h"
#include "engine/data/document.h"
#include "engine/log/log.h"
#include "engine/loop/main_loop.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

using namespace engine;
using namespace engine::animation;

namespace {

// What a rig saw, in order: "enter Idle", "update Idle 0.5", "exit Idle", "event Hit 3".
struct Journal {
    std::vector<std::string> lines;
};

// The registry makes behaviour instances itself, so they find the test's journal here.
Journal* gJournal = nullptr;

// Writes each call it gets to the test's journal. The optional tag goes in front of the line, so
// two instances on one state can be told apart: with tag "a:" the entry reads "a:enter Die".
class RecordingBehaviour : public StateBehaviour {
public:
    void FromRecord(const data::Field& fields) override {
        if (fields.Valid()) {
            fields.RejectUnknown({"tag"});
            _tag = fields.GetOr<std::string>("tag", "");
        }
    }
    void OnStateEnter(Animator&, const AnimatorStateInfo& info) override { Log("enter", info); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& info) override {
        if (gJournal) gJournal->lines.push_back(_tag + "update " + std::string(info.name) + " " + Fmt(info.normalizedTime));
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& info) override { Log("exit", info); }

private:
    static std::string Fmt(float v) {
        char buf[32];
        // Six significant digits hide float rounding, so 1.95 - 1 is written as 0.95 and a full
        // pass as 1. The expected lists rely on these short forms.
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
        return buf;
    }
    void Log(const char* what, const AnimatorStateInfo& info) {
        if (gJournal) gJournal->lines.push_back(_tag + what + " " + std::string(info.name));
    }
    std::string _tag;
};

// Sits on the same object as the animator and notes the events meant for its handler name;
// kAttack's "Elsewhere" event is ignored here.
class EventRecorder : public scene::Component, public IAnimationEventReceiver {
public:
    void OnAnimationEvent(const AnimationEvent& e) override {
        if (e.handlerHash != kHandler) return;
        // The int is always appended, so an event that gives none shows up with a 0: "IdleStart"
        // becomes "IdleStart0".
        events.push_back(e.stringParameter + std::to_string(e.intParameter));
    }
    // Events carry the hash of their handler name, so the filter compares numbers and not strings.
    static constexpr std::uint32_t kHandler = StringToHash("HandleAnimationEvent");
    std::vector<std::string> events;
};

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        behaviours.Register<RecordingBehaviour>("Recording");
        gJournal = &journal;
    }
    // This body runs before the members are destroyed, and journal goes before world because
    // members die in reverse order. Clearing the pointer first means a behaviour called during
    // that teardown does not write to a dead journal.
    ~AnimatorTest() override { gJournal = nullptr; }

    std::shared_ptr<const AnimatorController> Load(const std::string& json) {
        const data::Document doc = data::Document::Parse(json, "animations/test.json");
        // The controller is const and shared, and the behaviours it names are looked up in the
        // fixture's registry.
        return std::make_shared<const AnimatorController>(AnimatorController::FromRecord(
            doc.Root(), behaviours, [](const data::Field& f) -> std::shared_ptr<const AnimationClip> {
                f.Fail("tests write clips in place");
            }));
    }

    // A rig: the animator's object with a "Body" part holding a "Head".
    Animator& MakeRig(const std::string& json) {
        scene::SceneObject& root = world.CreateObject("Rig");
        scene::SceneObject& body = root.CreateChild("Body");
        // A rest height of 1 shows that OffsetY is added to the rest position and does not replace
        // it.
        body.Transform().SetLocalPosition({0, 1, 0});
        body.CreateChild("Head");
        // Points at the newest rig only, so a test that calls MakeRig again reads the events of
        // the last one.
        recorder = &root.AddComponent<EventRecorder>();
        Animator& a = root.AddComponent<Animator>();
        // The recorder is already on the object by now, and the animator starts in the
        // controller's default state.
        a.SetController(Load(json));
        return a;
    }

    StateBehaviourRegistry behaviours;
    scene::World world;
    Journal journal;
    EventRecorder* recorder = nullptr;
};

// Three events in a one-second clip that does not loop, then an exit-time way back to Idle.
const std::string kAttack = R"({
  "parameters": [{"name": "ability", "type": "Trigger"}, {"name": "id", "type": "Int"},
                 {"name": "speedMultiplier", "type": "Float", "default": 1}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": {"length": 1, "loop": true,
       "events": [{"time": 0, "handler": "HandleAnimationEvent", "string": "IdleStart"},
                  {"time": 0.9, "handler": "HandleAnimationEvent", "string": "IdleEnd"}]},
     "behaviours": [{"type": "Recording"}],
     "transitions": [{"to": "Attack", "conditions": [{"parameter": "ability"},
                                                     {"parameter": "id", "mode": "Equals", "value": 0}]}]},
    {"name": "Attack", "clip": {"length": 1,
       "tracks": [{"path": "Body", "property": "OffsetY", "keys": [[0, 0], [1, 2]]}],
       "events": [{"time": 0.2, "handler": "HandleAnimationEvent", "string": "Visualize", "int": 0},
                  {"time": 0.5, "handler": "HandleAnimationEvent", "string": "Affect", "int": 0},
                  {"time": 0.7, "handler": "HandleAnimationEvent", "string": "Affect", "int": 1},
                  {"time": 0.3, "handler": "Elsewhere"}]},
     "speedParameter": "speedMultiplier",
     "behaviours": [{"type": "Recording"}],
     "transitions": [{"to": "Idle", "exitTime": 1}]}
  ]
})";

// Follows one attack in steps that end exactly on an event. The step from 0 to 0.5 leaves the
// event at 0.5 to the next step, which starts there, so it is neither lost nor fired twice.
TEST_F(AnimatorTest, ALongFrameFiresEveryEventItCrossesOnceAndInOrder) {
    Animator& a = MakeRig(kAttack);
    // A step of no length enters Idle, so the next step starts from a running state.
    a.Step(0);
    recorder->events.clear();
    a.SetTrigger("ability");
    a.Step(0.5f);  // crosses 0.2 and reaches 0.5: the Affect at 0.5 waits for the next step
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"Visualize0"}));
    a.Step(0.5f);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"Visualize0", "Affect0", "Affect1"}));
    a.Step(0.01f);
    EXPECT_EQ(recorder->events.size(), 4u);  // back in Idle: its start
}

TEST_F(AnimatorTest, OneHugeFrameRunsTheWholeClipAndTheWayBack) {
    Animator& a = MakeRig(kAttack);
    a.Step(0);
    recorder->events.clear();
    journal.lines.clear();
    a.SetTrigger("ability");
    // The trigger is taken at the start of the step, before Idle moves on. Attack uses 1 of the
    // 1.95, and the remaining 0.95 runs in Idle and crosses its events at 0 and 0.9.
    a.Step(1.95f);
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"Visualize0", "Affect0", "Affect1", "IdleStart0", "IdleEnd0"}));
    EXPECT_TRUE(a.IsInState("Idle"));
    EXPECT_NEAR(a.GetCurrentStateInfo().normalizedTime, 0.95f, 1e-5f);
    // The attack reports reaching its end before it is left, so a listener sees it finish.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"exit Idle", "enter Attack", "update Attack 1", "exit Attack",
                                                       "enter Idle", "update Idle 0.95"}));
}

TEST_F(AnimatorTest, TheSameEventsWhateverTheFrameLength) {
    // From many tiny steps, where rounding adds up, to 0.7, which ends on an event and then runs
    // past the clip's end.
    for (float frame : {0.001f, 0.016f, 0.05f, 0.3f, 0.7f}) {
        // Each length gets a fresh rig; the earlier ones stay in the world but are not stepped
        // again.
        Animator& a = MakeRig(kAttack);
        a.Step(0);
        recorder->events.clear();
        a.SetTrigger("ability");
        a.Step(frame);
        while (a.IsInState("Attack")) a.Step(frame);
        // How far Idle runs after the attack depends on the frame length, so its events are left
        // out of the comparison.
        std::erase_if(recorder->events, [](const std::string& e) { return e.starts_with("Idle"); });
        EXPECT_EQ(recorder->events, (std::vector<std::string>{"Visualize0", "Affect0", "Affect1"}))
            << "frame " << frame;
    }
}

TEST_F(AnimatorTest, ALoopThatWrapsFiresTheEndOfOnePassAndTheStartOfTheNext) {
    Animator& a = MakeRig(kAttack);
    a.Step(0.5f);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"IdleStart0"}));
    a.Step(0.6f);  // 0.5 .. 1.1: the 0.9 of the first pass, the 0 of the second
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"IdleStart0", "IdleEnd0", "IdleStart0"}));
    a.Step(2.0f);  // 1.1 .. 3.1: two more of each
    // Three so far, plus the ends and starts of two more passes: 3 + 4 = 7.
    EXPECT_EQ(recorder->events.size(), 7u);
    // 0.5 + 0.6 + 2.0 = 3.1: the whole part counts finished passes and the fraction is the place
    // in the current one.
    EXPECT_NEAR(a.GetCurrentStateInfo().normalizedTime, 3.1f, 1e-5f);
}

TEST_F(AnimatorTest, AbsurdFrameTimesNeitherHangNorFireMoreThanAThousandPasses) {
    Animator& a = MakeRig(kAttack);
    // An infinite or NaN frame must not move time at all, or the position could never become a
    // usable number again.
    a.Step(std::numeric_limits<float>::infinity());
    a.Step(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(a.GetCurrentStateInfo().normalizedTime, 0);
    a.Step(1e30f);
    // Idle has two events in each pass, so the bound is 1000 passes and one unfinished pass, at
    // two events each.
    EXPECT_LE(recorder->events.size(), 2u * 1001u);
    EXPECT_TRUE(a.IsInState("Idle"));
    a.Play("Attack");
    // The multiplier can spoil the time too: 0.1 times infinity must not carry Attack past its
    // exit time of 1.
    a.SetFloat("speedMultiplier", std::numeric_limits<float>::infinity());
    a.Step(0.1f);
    EXPECT_TRUE(a.IsInState("Attack"));
}

TEST_F(AnimatorTest, ATriggerIsHeldUntilATransitionConsumesIt) {
    Animator& a = MakeRig(kAttack);
    a.SetInteger("id", 2);  // no transition takes the trigger while id is 2
    a.SetTrigger("ability");
    a.Step(0.1f);
    a.Step(0.1f);
    EXPECT_TRUE(a.IsInState("Idle"));
    // GetBool on a trigger tells whether it is still waiting to be consumed.
    EXPECT_TRUE(a.GetBool("ability"));
    a.SetInteger("id", 0);
    // The transition needs both conditions in the same step, the waiting trigger and id equal to
    // 0; taking it spends the trigger.
    a.Step(0.1f);
    EXPECT_TRUE(a.IsInState("Attack"));
    EXPECT_FALSE(a.GetBool("ability"));
    a.Step(1.0f);  // back in Idle, and the spent trigger does not start another attack
    a.Step(0.1f);
    EXPECT_TRUE(a.IsInState("Idle"));
}

TEST_F(AnimatorTest, TheSpeedMultiplierAndTheAnimatorSpeedScaleTime) {
    Animator& a = MakeRig(kAttack);
    a.SetTrigger("ability");
    // Moves into Attack without using any time, so the positions below count from 0.
    a.Step(0);
    a.SetFloat("speedMultiplier", 2);
    a.Step(0.1f);
    // 0.1 s at a multiplier of 2 moves the 1 s clip by 0.2.
    EXPECT_NEAR(a.GetCurrentStateInfo().normalizedTime, 0.2f, 1e-5f);
    a.speed = 0.5f;
    a.Step(0.2f);
    // Both factors apply: 0.2 s * 0.5 * 2 = 0.2 more, so 0.4 in all.
    EXPECT_NEAR(a.GetCurrentStateInfo().normalizedTime, 0.4f, 1e-5f);
    // The pose follows: OffsetY goes 0 -> 2 over the clip, on top of the rest position 1.
    const auto* body = a.Owner().Transform().Find("Body");
    // Rest height 1 plus 2 * 0.4 gives 1.8.
    EXPECT_NEAR(body->LocalPosition().y, 1.8f, 1e-5f);
    a.speed = 0;
    // With a speed of 0 a whole second changes nothing; the state neither moves nor leaves.
    a.Step(1.0f);
    EXPECT_NEAR(a.GetCurrentStateInfo().normalizedTime, 0.4f, 1e-5f);
}

TEST_F(AnimatorTest, ResetGoesBackToTheDefaultsTheRestPoseAndDropsWhatWasQueued) {
    Animator& a = MakeRig(kAttack);
    a.SetInteger("id", 0);
    a.SetTrigger("ability");
    a.Step(0.6f);
    ASSERT_TRUE(a.IsInState("Attack"));
    // Both are set after the transition, so they are still pending when Reset comes and would
    // otherwise affect the next unit of time.
    a.SetInteger("id", 5);
    a.SetTrigger("ability");
    journal.lines.clear();
    recorder->events.clear();
    a.Reset();
    EXPECT_EQ(a.GetInteger("id"), 0);
    EXPECT_FALSE(a.GetBool("ability"));
    EXPECT_TRUE(a.IsInState("Idle"));
    EXPECT_EQ(a.GetCurrentStateInfo().normalizedTime, 0);
    // The rest pose is back as soon as Reset returns, without waiting for a step.
    EXPECT_EQ(a.Owner().Transform().Find("Body")->LocalPosition().y, 1.0f);
    // Reset itself makes no behaviour call; entering the default state is reported by the next
    // step, together with its first update.
    a.Step(0.1f);
    // No exit for the attack it was in: the default state is simply entered again.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"enter Idle", "update Idle 0.1"}));
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"IdleStart0"}));
}

// Any-state ways out, a bool held across steps, and a way out that waits for its exit time.
const std::string kStates = R"({
  "parameters": [{"name": "death", "type": "Trigger"}, {"name": "stunned", "type": "Bool"},
                 {"name": "ready", "type": "Bool"}, {"name": "power", "type": "Float"},
                 {"name": "again", "type": "Trigger"}],
  "states": [
    {"name": "Idle", "clip": {"length": 1, "loop": true}, "behaviours": [{"type": "Recording"}],
     "transitions": [{"to": "Charge", "conditions": [{"parameter": "power", "mode": "Greater", "value": 0.5}]}]},
    {"name": "Charge", "clip": {"length": 1, "loop": true}, "behaviours": [{"type": "Recording"}],
     "transitions": [{"to": "Idle", "exitTime": 0.5, "conditions": [{"parameter": "ready", "mode": "Equals", "value": true}]}]},
    {"name": "Stun", "clip": {"length": 1}, "behaviours": [{"type": "Recording"}]},
    {"name": "Die", "clip": {"length": 1}, "behaviours": [{"type": "Recording", "fields": {"tag": "a:"}},
                                                          {"type": "Recording", "fields": {"tag": "b:"}}]}
  ],
  "anyStateTransitions": [
    {"to": "Die", "conditions": [{"parameter": "death"}]},
    {"to": "Stun", "conditions": [{"parameter": "stunned"}]},
    {"to": "Die", "canTransitionToSelf": true, "conditions": [{"parameter": "again"}]}
  ]
})";

TEST_F(AnimatorTest, AnyStateTransitionsLeaveEveryStateButRestartOnlyWhenAllowed) {
    Animator& a = MakeRig(kStates);
    a.SetFloat("power", 1);
    // Idle goes to Charge because power 1 is greater than 0.5; the any-state transitions below
    // then have to pull the rig out of a state that names none of them.
    a.Step(0.1f);
    ASSERT_TRUE(a.IsInState("Charge"));
    a.SetBool("stunned", true);
    a.Step(0.3f);
    EXPECT_TRUE(a.IsInState("Stun"));
    a.Step(0.3f);  // the bool still holds, but Stun does not start over
    // 0.3 + 0.3 = 0.6; had Stun started over, this would be 0.3.
    EXPECT_NEAR(a.GetCurrentStateInfo().normalizedTime, 0.6f, 1e-5f);
    a.SetBool("stunned", false);
    a.SetTrigger("death");
    a.Step(0.5f);
    EXPECT_TRUE(a.IsInState("Die"));
    a.SetTrigger("death");  // may not restart Die: held, unspent
    a.Step(0.1f);
    // 0.5 + 0.1 = 0.6: Die runs on, since the transition for "death" does not allow a restart.
    EXPECT_NEAR(a.GetCurrentStateInfo().normalizedTime, 0.6f, 1e-5f);
    EXPECT_TRUE(a.GetBool("death"));
    // A trigger that no transition can take stays set, so it is withdrawn by hand here.
    a.ResetTrigger("death");
    a.SetTrigger("again");  // this one may
    a.Step(0.1f);
    // The restart comes first and the step's 0.1 runs in the new pass; without it this would read
    // 0.7.
    EXPECT_NEAR(a.GetCurrentStateInfo().normalizedTime, 0.1f, 1e-5f);
    EXPECT_FALSE(a.GetBool("again"));
}

TEST_F(AnimatorTest, AnExitTimeWayOutWaitsForItsTimeAndThenForItsConditions) {
    Animator& a = MakeRig(kStates);
    a.SetFloat("power", 1);
    // Takes the way into Charge with no time passing, so the exit time is measured from 0.
    a.Step(0);
    ASSERT_TRUE(a.IsInState("Charge"));
    // With power still at 1, Idle would send the rig straight back to Charge.
    a.SetFloat("power", 0);
    a.SetBool("ready", true);
    a.Step(0.4f);
    EXPECT_TRUE(a.IsInState("Charge"));  // 0.4 of 0.5
    // 0.4 + 0.3 = 0.7 lies 0.2 past the exit time, and that rest is not lost but given to Idle.
    a.Step(0.3f);  // due at 0.5: taken there, and Idle runs the remaining 0.2
    EXPECT_TRUE(a.IsInState("Idle"));
    EXPECT_NEAR(a.GetCurrentStateInfo().normalizedTime, 0.2f, 1e-5f);

    a.SetFloat("power", 1);
    a.SetBool("ready", false);
    a.Step(0.8f);
    EXPECT_TRUE(a.IsInState("Charge"));  // its time came and went without the bool
    a.SetFloat("power", 0);
    a.SetBool("ready", true);
    // The whole 0.1 goes to Idle, because the way out is already open when the step begins.
    a.Step(0.1f);  // past its exit time, it goes at once
    EXPECT_TRUE(a.IsInState("Idle"));
    EXPECT_NEAR(a.GetCurrentStateInfo().normalizedTime, 0.1f, 1e-5f);
}

TEST_F(AnimatorTest, BehavioursHearExitBeforeEnterInFileOrderWithTheirOwnFields) {
    Animator& a = MakeRig(kStates);
    a.Step(0.25f);
    a.SetTrigger("death");
    a.Step(0.5f);
    // Jumps to the middle of Idle's clip; the start position is given in normalised time.
    a.Play("Idle", 0.5f);
    // Delivers the calls for the jump without moving time, so the update reports 0.5, the place
    // given to Play.
    a.Step(0);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"enter Idle", "update Idle 0.25", "exit Idle", "a:enter Die",
                                                       "b:enter Die", "a:update Die 0.5", "b:update Die 0.5",
                                                       "a:exit Die", "b:exit Die", "enter Idle", "update Idle 0.5"}));
}

// The listener's pattern: a looping state reports its finish once, when the first pass ends.
TEST_F(AnimatorTest, NormalisedTimeCountsPassesSoALoopsFinishIsSeenOnce) {
    // Stands for a listener that acts when its state is done. It is armed on entering and disarms
    // itself at a normalised time of 1, so it depends on the time not wrapping.
    class FinishOnce : public StateBehaviour {
    public:
        void OnStateEnter(Animator&, const AnimatorStateInfo&) override { active = true; }
        void OnStateUpdate(Animator&, const AnimatorStateInfo& info) override {
            if (active && info.normalizedTime >= 1.0f) {
                active = false;
                ++*finishes;
            }
        }
        bool active = false;
        int* finishes = nullptr;
    };
    // Static so that the factory and the instances can reach it without a capture. It outlives one
    // run of the test, so it is set to 0 again below.
    static int finishes = 0;
    finishes = 0;
    // The registry creates the instances, so the factory is the place where each gets its counter;
    // it has to be registered before MakeRig reads the controller.
    behaviours.Register("FinishOnce", [] {
        auto b = std::make_unique<FinishOnce>();
        b->finishes = &finishes;
        return std::unique_ptr<StateBehaviour>(std::move(b));
    });
    Animator& a = MakeRig(R"({"states": [{"name": "Loop", "clip": {"length": 0.5, "loop": true},
                                           "behaviours": [{"type": "FinishOnce"}]}]})");
    float last = 0;
    // 90 steps of 1/30 s are 3 s, which is 6 passes of the 0.5 s clip.
    for (int i = 0; i < 90; ++i) {
        a.Step(1.0f / 30);
        const float now = a.GetCurrentStateInfo().normalizedTime;
        EXPECT_GT(now, last);  // never wraps back to 0
        last = now;
    }
    EXPECT_NEAR(last, 6.0f, 1e-3f);
    // A new pass of a loop does not enter the state again, so the listener stays disarmed for the
    // five passes after the first.
    EXPECT_EQ(finishes, 1);
}

TEST_F(AnimatorTest, PlayJumpsWithoutFiringTheEventsItSkips) {
    Animator& a = MakeRig(kAttack);
    a.Step(0.1f);
    recorder->events.clear();
    // Starts past the events at 0.2 and 0.5, which must stay silent; the height is 1 + 2 * 0.6 =
    // 2.2.
    a.Play("Attack", 0.6f);
    EXPECT_TRUE(a.IsInState("Attack"));
    EXPECT_NEAR(a.Owner().Transform().Find("Body")->LocalPosition().y, 2.2f, 1e-5f);  // posed at once
    // Runs from 0.6 to 0.8 and crosses just the event at 0.7.
    a.Step(0.2f);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"Affect1"}));
    // Has to exist before the call whose warning it is meant to catch.
    log::Capture capture;
    // An unknown state is refused with a warning, and the current one keeps running.
    a.Play("Nowhere");
    EXPECT_TRUE(a.IsInState("Attack"));
    EXPECT_TRUE(capture.Contains(log::Level::Warning, "no state with hash"));
}

TEST_F(AnimatorTest, HandlersByNameLastAsLongAsTheirConnection) {
    Animator& a = MakeRig(kAttack);
    std::vector<std::string> elsewhere;
    signals::Connection c = a.AddEventHandler("Elsewhere", [&](const AnimationEvent& e) {
        elsewhere.push_back(std::to_string(e.time));
    });
    a.Play("Attack");
    // Crosses 0.2, which the recorder hears, and 0.3, which goes to the "Elsewhere" handler.
    a.Step(0.4f);
    EXPECT_EQ(elsewhere.size(), 1u);
    // Ends the subscription; the count must stay at 1 although the same event is crossed again.
    c.Reset();
    // Playing the state that already runs starts it from 0, which is why the recorder gets a
    // second "Visualize0".
    a.Play("Attack");
    a.Step(0.4f);
    EXPECT_EQ(elsewhere.size(), 1u);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"Visualize0", "Visualize0"}));  // the receiver still hears its own
}

TEST_F(AnimatorTest, AHandlerThatResetsTheAnimatorDropsTheRestOfTheStep) {
    Animator& a = MakeRig(kAttack);
    int calls = 0;
    signals::Connection c = a.AddEventHandler("HandleAnimationEvent", [&](const AnimationEvent& e) {
        ++calls;
        // Called while the step is still firing events, so the animator has to notice the reset
        // when the handler returns and give up the rest of the frame.
        if (e.stringParameter == "Visualize") a.Reset();  // the unit despawned on its first cue
    });
    a.Play("Attack");
    // Play holds back the enter call until the next step, so clearing here does not lose it.
    journal.lines.clear();
    // Without the reset this step would also cross the events at 0.5 and 0.7.
    a.Step(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"Visualize0"}));
    // Play's enter came before the cue; no update or exit of the attack after the reset.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"enter Attack"}));
    EXPECT_TRUE(a.IsInState("Idle"));
    // The animator is usable again at once: this step enters the default state as after any other
    // reset.
    a.Step(0.1f);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"enter Attack", "enter Idle", "update Idle 0.1"}));
}

TEST_F(AnimatorTest, AFailingReceiverIsLoggedAndTheOthersStillHear) {
    // Takes the place of a receiver with an error in it; the exception is thrown for each event it
    // hears.
    struct Throws : scene::Component, IAnimationEventReceiver {
        void OnAnimationEvent(const AnimationEvent&) override { throw std::runtime_error("boom"); }
    };
    Animator& a = MakeRig(kAttack);
    // Added after the controller was set, and still found when events fire.
    a.Owner().AddComponent<Throws>();
    log::Capture capture;
    a.Play("Attack");
    a.Step(0.6f);
    // The step crosses 0.2 and 0.5; the exception at the first event stops neither the other
    // receiver nor the second event.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"Visualize0", "Affect0"}));
    EXPECT_TRUE(capture.Contains(log::Level::Error, "handler 'HandleAnimationEvent' failed: boom"));
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileTheGameIsPaused) {
    loop::MainLoop loop;
    // From here the main loop steps the animators, so this test does not call Step.
    world.Connect(loop);
    Animator& game = MakeRig(kAttack);
    Animator& ui = MakeRig(kAttack);
    // No library is needed, because MakeRig has already set the controller; the loop is handed
    // over for an animator that ignores the time scale.
    ui.Construct(nullptr, &loop);
    ui.unscaledTime = true;
    // Scaled time stands still, so the first rig must not move while the second one does.
    loop.SetTimeScale(0);
    loop.RunSeconds(0.5);
    EXPECT_EQ(game.GetCurrentStateInfo().normalizedTime, 0);
    EXPECT_NEAR(ui.GetCurrentStateInfo().normalizedTime, 0.5f, 0.02f);
}

// Keeps what the animator last sent, so a test can read it back. A frame of -1 means that no
// animation picks a frame, and the animator restores that value when the track ends.
class FakeLook : public scene::Component, public IAnimatedLook {
public:
    void SetAnimatedTint(const AnimatedTint& t) override { tint = t; }
    AnimatedTint AnimatedTintValue() const override { return tint; }
    void SetAnimatedFrame(int f) override { frame = f; }
    AnimatedTint tint;
    int frame = -1;
};

// Takes the offset and scale in place of the object's transform. The third number is not kept, as
// the test drives neither rotation nor anything else through it.
class FakePlacement : public scene::Component, public IAnimatedPlacement {
public:
    void SetAnimatedPlacement(float x, float y, float, float sx, float sy) override {
        offset = {x, y};
        scale = {sx, sy};
    }
    std::pair<float, float> offset{0, 0};
    std::pair<float, float> scale{1, 1};
};

TEST_F(AnimatorTest, TracksPoseThePartsAndAStateChangePutsBackWhatItNoLongerDrives) {
    scene::SceneObject& root = world.CreateObject("Rig");
    scene::SceneObject& body = root.CreateChild("Body");
    // A rest scale other than 1 shows that the track multiplies it and does not overwrite it.
    body.Transform().SetLocalScale({2, 2, 1});
    FakeLook& look = body.AddComponent<FakeLook>();
    scene::SceneObject& panel = root.CreateChild("Panel");
    FakePlacement& placement = panel.AddComponent<FakePlacement>();
    Animator& a = root.AddComponent<Animator>();
    log::Capture capture;
    a.SetController(Load(R"({"states": [
      {"name": "Pose", "clip": {"length": 1, "tracks": [
         {"path": "Body", "property": "ScaleX", "keys": [[0, 1], [1, 3]]},
         {"path": "Body", "property": "Rotation", "keys": [[0, 0], [1, 90]]},
         {"path": "Body", "property": "Alpha", "keys": [[0, 1], [1, 0]]},
         {"path": "Body", "property": "TintR", "keys": [[0, 0.5]]},
         {"path": "Body", "property": "Frame", "keys": [[0, 0], [1, 4]]},
         {"path": "Panel", "property": "OffsetY", "keys": [[0, 0], [1, 10]]},
         {"path": "Panel", "property": "Scale", "keys": [[0, 1], [1, 2]]},
         {"path": "Gone", "property": "Alpha", "keys": [[0, 0]]},
         {"path": "Gone", "property": "Scale", "keys": [[0, 0]]}]}},
      {"name": "Still"}]})"));
    // Halfway through the 1 s clip each two-key track gives the mean of its keys: scale 2,
    // rotation 45, alpha 0.5, frame 2, panel offset 5 and panel scale 1.5.
    a.Step(0.5f);
    EXPECT_NEAR(body.Transform().LocalScale().x, 4.0f, 1e-5f);  // rest 2 times 2
    EXPECT_NEAR(body.Transform().LocalScale().y, 2.0f, 1e-5f);
    // 45 degrees counter-clockwise as the side-on camera sees it (looking along -x with the
    // field's forward, +z, to the right): the part's up leans back, towards -z.
    const scene::Vec3 up = body.Transform().LocalRotation() * scene::Vec3{0, 1, 0};
    EXPECT_NEAR(up.z, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(up.y, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(look.tint.a, 0.5f, 1e-5f);
    EXPECT_NEAR(look.tint.r, 0.5f, 1e-5f);
    // No track drives green, so it keeps its neutral 1 although red of the same tint is animated.
    EXPECT_EQ(look.tint.g, 1.0f);
    EXPECT_EQ(look.frame, 2);
    EXPECT_NEAR(placement.offset.second, 5.0f, 1e-5f);
    EXPECT_NEAR(placement.scale.first, 1.5f, 1e-5f);
    EXPECT_EQ(panel.Transform().LocalPosition().y, 0);  // a placement takes it instead of the transform
    // Two tracks name 'Gone', but the warning comes once for the part and not once for each track.
    EXPECT_EQ(capture.Count(log::Level::Warning), 1u);  // the missing part, once
    EXPECT_TRUE(capture.Contains("the rig has no part 'Gone'"));

    // "Still" has no clip, so everything the pose drove must return to rest at once, without a
    // step: transform, tint, frame and placement alike.
    a.Play("Still");
    EXPECT_EQ(body.Transform().LocalScale().x, 2.0f);
    EXPECT_EQ(body.Transform().LocalRotation(), scene::Quat{});
    EXPECT_EQ(look.tint, AnimatedTint{});
    EXPECT_EQ(look.frame, -1);
    EXPECT_EQ(placement.scale.first, 1.0f);
}

// A pooled rig: the same animator comes back for another unit and must behave as new.
TEST_F(AnimatorTest, ARigReusedAfterResetPlaysLikeANewOne) {
    Animator& a = MakeRig(kAttack);
    // Plays one attack and returns copies of both lists, since the next run clears them. 40 steps
    // of 1/30 s are about 1.33 s, enough for the attack and the start of Idle.
    auto run = [&] {
        recorder->events.clear();
        journal.lines.clear();
        a.SetTrigger("ability");
        for (int i = 0; i < 40; ++i) a.Step(1.0f / 30);
        return std::make_pair(recorder->events, journal.lines);
    };
    const auto first = run();
    // Leaves the rig in a changed state: another multiplier, a half-played attack and a moved
    // body.
    a.SetFloat("speedMultiplier", 3);
    a.SetTrigger("ability");
    a.Step(0.3f);  // mid-attack when it goes back to the pool
    a.Reset();
    a.Step(0);
    const auto second = run();
    // A multiplier left at 3 would show here: the attack would end after a third of a second, and
    // Idle would run long enough to fire its event at 0.9.
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(a.GetFloat("speedMultiplier"), 1.0f);
}

TEST_F(AnimatorTest, AwakeReadsTheControllerByReferenceFromTheLibrary) {
    AnimatorControllerLibrary library(REELBOUND_DATA_DIR);
    scene::SceneObject& root = world.CreateObject("View");
    // While the object is inactive the component does not wake, so the library and the
    // controller's reference can be set first.
    root.SetActive(false);
    Animator& a = root.AddComponent<Animator>();
    a.Construct(&library, nullptr);
    a.controller = "animations/effect.json";
    // Waking is what loads the controller, so this has to come after Construct and after the
    // reference is set.
    root.SetActive(true);
    ASSERT_NE(a.Controller(), nullptr);
    // The animator uses the library's shared controller and not a copy of its own.
    EXPECT_EQ(a.Controller(), library.Controller("animations/effect.json").get());
    EXPECT_TRUE(a.IsInState("Idle"));

    // Parameters a controller lacks are refused with a warning, not invented.
    log::Capture capture;
    a.SetBool("missing", true);
    // Reading a parameter that does not exist gives false and adds nothing to the animator.
    EXPECT_FALSE(a.GetBool("missing"));
    EXPECT_TRUE(capture.Contains(log::Level::Warning, "no parameter with hash"));
}

TEST_F(AnimatorTest, TemplateFieldsAreReadAndABadOneIsNamed) {
    // Feeds one template record to a new animator and returns it; the world owns the object, so
    // the pointer stays good after the lambda ends.
    auto read = [&](const std::string& json) {
        const data::Document doc = data::Document::Parse(json, "templates/view.json");
        scene::SceneObject& o = world.CreateObject("View");
        Animator& a = o.AddComponent<Animator>();
        // The record refers to no other objects, so the lookup for them simply finds none.
        scene::FieldReader reader(doc.Root(), "View", "Animator", [](std::string_view) { return nullptr; });
        a.FromJson(reader);
        // Each key given must have been read; a key the component did not ask for would be left
        // over here.
        EXPECT_TRUE(reader.UnreadKeys().empty());
        return &a;
    };
    const Animator* a = read(R"({"controller": "animations/effect.json", "speed": 2, "unscaledTime": true})");
    EXPECT_EQ(a->controller, "animations/effect.json");
    EXPECT_EQ(a->speed, 2);
    EXPECT_TRUE(a->unscaledTime);
    // Each record has one bad value: a reference that leaves the data directory, a number in place
    // of a string, and a negative speed.
    for (const auto& [json, pointer] : std::vector<std::pair<std::string, std::string>>{
             {R"({"controller": "../effect.json"})", "/controller"},
             {R"({"controller": 3})", "/controller"},
             {R"({"speed": -1})", "/speed"}}) {
        try {
            read(json);
            ADD_FAILURE() << json;
        } catch (const data::DataError& e) {
            EXPECT_EQ(e.File(), "templates/view.json");
            EXPECT_EQ(e.Pointer(), pointer) << e.what();
        }
    }
}

// A unit despawned from inside its own listener: the listener's call must finish on a live object.
TEST_F(AnimatorTest, ABehaviourMayResetItsAnimatorFromInsideItsOwnCall) {
    // Resets the animator while the animator is calling it, then writes to its own member. That
    // write is sound only if the replaced instance is kept until the call returns.
    class ResetsOnEnter : public StateBehaviour {
    public:
        void OnStateEnter(Animator& a, const AnimatorStateInfo&) override {
            a.Reset();
            entered = true;  // this instance was replaced, and must still be here
        }
        bool entered = false;
    };
    behaviours.Register<ResetsOnEnter>("ResetsOnEnter");
    // The resetting behaviour stands before the recording one, so the journal shows whether the
    // animator goes on calling behaviours after the reset.
    Animator& a = MakeRig(R"({"parameters": [{"name": "go", "type": "Trigger"}],
      "states": [{"name": "Idle", "transitions": [{"to": "Gone", "conditions": [{"parameter": "go"}]}]},
                 {"name": "Gone", "behaviours": [{"type": "ResetsOnEnter"}, {"type": "Recording"}]}]})");
    a.Step(0.1f);
    a.SetTrigger("go");
    // Idle has no recording behaviour, so a line found after this could come only from "Gone".
    journal.lines.clear();
    a.Step(0.1f);
    EXPECT_TRUE(a.IsInState("Idle"));
    EXPECT_TRUE(journal.lines.empty());  // the second behaviour never heard of a state already left
    // One more step shows that the trigger was used up and does not lead back into "Gone".
    a.Step(0.1f);
    EXPECT_TRUE(a.IsInState("Idle"));
}

}  // namespace
