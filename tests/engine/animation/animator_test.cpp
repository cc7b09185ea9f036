#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_event_receiver.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/data/document.h"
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
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
        return buf;
    }
    void Log(const char* what, const AnimatorStateInfo& info) {
        if (gJournal) gJournal->lines.push_back(_tag + what + " " + std::string(info.name));
    }
    std::string _tag;
};

class EventRecorder : public scene::Component, public IAnimationEventReceiver {
public:
    void OnAnimationEvent(const AnimationEvent& e) override {
        if (e.handlerHash != kHandler) return;
        events.push_back(e.stringParameter + std::to_string(e.intParameter));
    }
    static constexpr std::uint32_t kHandler = StringToHash("HandleAnimationEvent");
    std::vector<std::string> events;
};

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        behaviours.Register<RecordingBehaviour>("Recording");
        gJournal = &journal;
    }
    ~AnimatorTest() override { gJournal = nullptr; }

    std::shared_ptr<const AnimatorController> Load(const std::string& json) {
        const data::Document doc = data::Document::Parse(json, "animations/test.json");
        return std::make_shared<const AnimatorController>(AnimatorController::FromRecord(
            doc.Root(), behaviours, [](const data::Field& f) -> std::shared_ptr<const AnimationClip> {
                f.Fail("tests write clips in place");
            }));
    }

    // A rig: the animator's object with a "Body" part holding a "Head".
    Animator& MakeRig(const std::string& json) {
        scene::SceneObject& root = world.CreateObject("Rig");
        scene::SceneObject& body = root.CreateChild("Body");
        body.Transform().SetLocalPosition({0, 1, 0});
        body.CreateChild("Head");
        recorder = &root.AddComponent<EventRecorder>();
        Animator& a = root.AddComponent<Animator>();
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

TEST_F(AnimatorTest, ALongFrameFiresEveryEventItCrossesOnceAndInOrder) {
    Animator& a = MakeRig(kAttack);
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
    for (float frame : {0.001f, 0.016f, 0.05f, 0.3f, 0.7f}) {
        Animator& a = MakeRig(kAttack);
        a.Step(0);
        recorder->events.clear();
        a.SetTrigger("ability");
        a.Step(frame);
        while (a.IsInState("Attack")) a.Step(frame);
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
    EXPECT_EQ(recorder->events.size(), 7u);
    EXPECT_NEAR(a.GetCurrentStateInfo().normalizedTime, 3.1f, 1e-5f);
}

TEST_F(AnimatorTest, ATriggerIsHeldUntilATransitionConsumesIt) {
    Animator& a = MakeRig(kAttack);
    a.SetInteger("id", 2);  // no transition takes the trigger while id is 2
    a.SetTrigger("ability");
    a.Step(0.1f);
    a.Step(0.1f);
    EXPECT_TRUE(a.IsInState("Idle"));
    EXPECT_TRUE(a.GetBool("ability"));
    a.SetInteger("id", 0);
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
    a.Step(0);
    a.SetFloat("speedMultiplier", 2);
    a.Step(0.1f);
    EXPECT_NEAR(a.GetCurrentStateInfo().normalizedTime, 0.2f, 1e-5f);
    a.speed = 0.5f;
    a.Step(0.2f);
    EXPECT_NEAR(a.GetCurrentStateInfo().normalizedTime, 0.4f, 1e-5f);
    // The pose follows: OffsetY goes 0 -> 2 over the clip, on top of the rest position 1.
    const auto* body = a.Owner().Transform().Find("Body");
    EXPECT_NEAR(body->LocalPosition().y, 1.8f, 1e-5f);
    a.speed = 0;
    a.Step(1.0f);
    EXPECT_NEAR(a.GetCurrentStateInfo().normalizedTime, 0.4f, 1e-5f);
}

TEST_F(AnimatorTest, ResetGoesBackToTheDefaultsTheRestPoseAndDropsWhatWasQueued) {
    Animator& a = MakeRig(kAttack);
    a.SetInteger("id", 0);
    a.SetTrigger("ability");
    a.Step(0.6f);
    ASSERT_TRUE(a.IsInState("Attack"));
    a.SetInteger("id", 5);
    a.SetTrigger("ability");
    journal.lines.clear();
    recorder->events.clear();
    a.Reset();
    EXPECT_EQ(a.GetInteger("id"), 0);
    EXPECT_FALSE(a.GetBool("ability"));
    EXPECT_TRUE(a.IsInState("Idle"));
    EXPECT_EQ(a.GetCurrentStateInfo().normalizedTime, 0);
    EXPECT_EQ(a.Owner().Transform().Find("Body")->LocalPosition().y, 1.0f);
    a.Step(0.1f);
    // No exit for the attack it was in: the default state is simply entered again.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"enter Idle", "update Idle 0.1"}));
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"IdleStart0"}));
}

}  // namespace
