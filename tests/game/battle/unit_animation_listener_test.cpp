/*
 * Runs an animator over a state that carries a UnitAnimationListener and checks what reaches the
 * UnitModel on the same object. The listener turns the progress of the state into the model's
 * OnAnimationStart and OnAnimationFinish, each with the animation type read from the behaviour's
 * record. A record without a usable type is refused when it is read.
 */
#include "game/battle/unit_animation_listener.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/data/document.h"
#include "engine/scene/world.h"
#include "game/battle/unit_model.h"

namespace {

using game::battle::UnitAnimationType;

// One looping state of `clipLength` seconds that carries a listener for `type`.
std::shared_ptr<const engine::animation::AnimatorController> LoopingState(const engine::data::Document& fields,
                                                                          float clipLength) {
    auto clip = std::make_shared<engine::animation::AnimationClip>();
    clip->length = clipLength;
    clip->loop = true;
    engine::animation::AnimatorState idle;
    idle.name = "Idle";
    idle.nameHash = engine::animation::StringToHash("Idle");
    idle.clip = clip;
    engine::animation::StateBehaviourRegistry behaviours;
    // Fills the registry, so it has to come before the lookup below, whose result is dereferenced
    // without a check.
    game::battle::RegisterBattleAnimationBehaviours(behaviours);
    idle.behaviours.push_back({"UnitAnimationListener", *behaviours.Find("UnitAnimationListener"), fields.Root()});
    return std::make_shared<engine::animation::AnimatorController>("test", std::vector<engine::animation::AnimatorParameter>{},
                                                                   std::vector{idle},
                                                                   std::vector<engine::animation::AnimatorTransition>{}, 0);
}

TEST(UnitAnimationListener, ReportsStartOnceAndTheFinishOfTheFirstLoopOnceAtAnyFrameLength) {
    // The clip lasts 0.4 seconds. A frame of 1/60 takes many steps through one loop, 0.5 already
    // passes the end of the first, and 2.0 covers five loops in one step. The finish must
    // therefore be found by passing the end, not by landing on it.
    for (float frame : {1.0f / 60, 0.5f, 2.0f}) {
        SCOPED_TRACE(frame);
        engine::scene::World world;
        engine::scene::SceneObject& rig = world.CreateObject("Rig");
        auto& model = rig.AddComponent<game::battle::UnitModel>();
        auto& animator = rig.AddComponent<engine::animation::Animator>();
        const auto fields = engine::data::Document::Parse(R"({"_unitAnimationType": "Idle"})", "test.json");
        animator.SetController(LoopingState(fields, 0.4f));
        std::vector<UnitAnimationType> starts, finishes;
        // Added after SetController, and the start is still heard, so it has to come from a step
        // and not from setting the controller.
        model.OnAnimationStart.Add([&](UnitAnimationType t) { starts.push_back(t); });
        model.OnAnimationFinish.Add([&](UnitAnimationType t) { finishes.push_back(t); });
        // At least three seconds, or more than seven loops, so a finish repeated in each loop
        // would show up in the list.
        for (float t = 0; t < 3.0f; t += frame) animator.Step(frame);
        EXPECT_EQ(starts, std::vector<UnitAnimationType>{UnitAnimationType::Idle});
        EXPECT_EQ(finishes, std::vector<UnitAnimationType>{UnitAnimationType::Idle});
    }
}

TEST(UnitAnimationListener, NeedsItsAnimationType) {
    game::battle::UnitAnimationListener listener;
    const auto missing = engine::data::Document::Parse(R"({})", "animations/x.json");
    // A missing key and a name outside the enumeration both throw DataError from FromRecord, so a
    // bad record fails while loading and not when the state is first played.
    EXPECT_THROW(listener.FromRecord(missing.Root()), engine::data::DataError);
    const auto unknown = engine::data::Document::Parse(R"({"_unitAnimationType": "Dance"})", "animations/x.json");
    EXPECT_THROW(listener.FromRecord(unknown.Root()), engine::data::DataError);
}

}  // namespace
