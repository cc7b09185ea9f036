/*
 * Measures what one world update costs when it holds many animated rigs. A single controller is
 * built from JSON text and shared by all rigs, while each rig has its own child parts, Animator
 * and cue counter. Set-up and one warm-up update happen before the timed loop.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/animation/animation_event_receiver.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/data/document.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

using namespace engine;
using namespace engine::animation;

namespace {

// Used both as track paths and as the names of the child objects, so the two always match.
constexpr const char* kParts[] = {"Body", "Head", "Weapon", "Shadow", "ArmL", "ArmR"};

class CountEvents : public scene::Component, public IAnimationEventReceiver {
public:
    // One increment per cue keeps the handler's share of the measured time tiny.
    void OnAnimationEvent(const AnimationEvent&) override { ++count; }
    int count = 0;
};

// A walk cycle driving every part with two curves, and two cues a second.
std::shared_ptr<const AnimatorController> WalkController() {
    std::string tracks;
    for (const char* part : kParts) {
        // JSON allows no trailing comma, so the separator goes before each part but the first.
        if (!tracks.empty()) tracks += ",";
        tracks += std::string(R"({"path": ")") + part +
                  R"(", "property": "OffsetY", "keys": [[0, 0], [0.25, 0.1], [0.5, 0], [0.75, 0.1], [1, 0]]},)" +
                  R"({"path": ")" + part + R"(", "property": "Rotation", "keys": [[0, -5, 0, 0], [0.5, 5, 0, 0], [1, -5, 0, 0]]})";
    }
    const std::string json = R"({"parameters": [{"name": "speedMultiplier", "type": "Float", "default": 1}],
      "states": [{"name": "Move", "speedParameter": "speedMultiplier", "clip": {"length": 1, "loop": true,
        "tracks": [)" + tracks + R"(],
        "events": [{"time": 0.25, "handler": "Step"}, {"time": 0.75, "handler": "Step"}]}}]})";
    const data::Document doc = data::Document::Parse(json, "bench/walk.json");
    StateBehaviourRegistry none;
    return std::make_shared<const AnimatorController>(
        AnimatorController::FromRecord(doc.Root(), none, [](const data::Field& f) -> std::shared_ptr<const AnimationClip> {
            // The clip is written inline, so no lookup is expected. Fail must not return, as the
            // lambda has no clip to give back.
            f.Fail("inline clips only");
        }));
}

// One frame of `range(0)` rigs of six parts each, through the world's update pass.
void BM_AnimatorFrame(benchmark::State& state) {
    scene::World world;
    const auto controller = WalkController();
    const int rigs = static_cast<int>(state.range(0));
    for (int i = 0; i < rigs; ++i) {
        scene::SceneObject& root = world.CreateObject("Unit");
        for (const char* part : kParts) root.CreateChild(part);
        root.AddComponent<CountEvents>();
        Animator& a = root.AddComponent<Animator>();
        a.SetController(controller);
        // With 100 rigs, rig 25 starts 0.25 s into the one-second clip, which spreads the cues
        // over many frames.
        a.Step(static_cast<float>(i) / static_cast<float>(rigs));  // out of step with each other
    }
    // Keeps any first-update work out of the timing.
    world.RunUpdate(1.0f / 60);
    for (auto _ : state) world.RunUpdate(1.0f / 60);
    state.counters["rigs"] = rigs;
}
// The reported time covers all 100 rigs together.
BENCHMARK(BM_AnimatorFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
