#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animated_look.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/string_hash.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/signals/connection.h"

namespace engine::loop {
class MainLoop;
}

namespace engine::animation {

class AnimatorControllerLibrary;

// Where the animator stands in its current state.
struct AnimatorStateInfo {
    std::uint32_t nameHash = 0;
    std::string_view name;
    // Seconds into the state over the clip's length: passes 1.0 at the end of the first pass and
    // goes on counting (2.0 after the second pass of a loop); a clip that does not loop holds its
    // last pose meanwhile.
    float normalizedTime = 0;
    float length = 1;  // seconds of one pass
    bool loop = false;
    float speed = 1;  // the state's speed with its multiplier parameter, before the animator's

    bool IsName(std::string_view stateName) const { return nameHash == StringToHash(stateName); }
};

// Runs a controller on a scene object and its rig of child parts.
//
//   idle --(transition: conditions hold [and exit time reached])--> other state (restarted)
//   any state --(any-state transition)--> state        Play(name): straight there
//
// Each step (Update on the main loop, or Step from a test), with the frame's delta times speed:
//   1. the first transition whose conditions hold now (any-state transitions first, then the
//      state's, in file order) is taken; its triggers are consumed;
//   2. time runs on in the state by delta times the state's speed (and its multiplier); if an
//      exit-time transition comes due within that stretch it is taken at that exact moment and
//      the rest of the delta runs on in the next state;
//   3. clip events between the old and new time fire, once per pass, in time order;
//   4. the pose at the new time is written to the rig; behaviours get their calls.
// Events and behaviour calls are delivered after the step's bookkeeping, in the order they
// happened, so a handler may set parameters, Play or Reset (which drops what is still queued).
// Triggers stay set until a transition consumes them (or ResetTrigger / Reset).
class Animator : public scene::Component {
public:
    using ConstructInject = di::Inject<AnimatorControllerLibrary*, loop::MainLoop*>;
    void Construct(AnimatorControllerLibrary* library, loop::MainLoop* loop);

    // Designer-set ("controller", "speed", "unscaledTime").
    std::string controller;  // a controller file's reference, read from the library at Awake
    float speed = 1;
    // Runs on the loop's real frame time, so interface clips play while the game is paused.
    bool unscaledTime = false;

    Animator();
    ~Animator() override;

    // Binds a controller (null: none); the animator starts over in its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    // The library's controller for the reference (throws data::DataError when it is broken, or
    // std::logic_error without a library).
    void SetController(std::string_view reference);
    const AnimatorController* Controller() const { return _controller.get(); }

    // --- parameters, by name hash (computed once) or by name. An unknown one is warned about. ---
    void SetTrigger(std::uint32_t hash);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(std::uint32_t hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void SetBool(std::uint32_t hash, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetInteger(std::uint32_t hash, std::int32_t value);
    void SetInteger(std::string_view name, std::int32_t value) { SetInteger(StringToHash(name), value); }
    void SetFloat(std::uint32_t hash, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    // A trigger reads as a bool: set or not.
    bool GetBool(std::uint32_t hash) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    std::int32_t GetInteger(std::uint32_t hash) const;
    std::int32_t GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    float GetFloat(std::uint32_t hash) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    bool IsTriggerSet(std::uint32_t hash) const { return GetBool(hash); }
    bool HasParameter(std::uint32_t hash) const;

    // --- states ---
    AnimatorStateInfo GetCurrentStateInfo() const;
    bool IsInState(std::uint32_t nameHash) const;
    bool IsInState(std::string_view name) const { return IsInState(StringToHash(name)); }
    // Leaves the current state and enters the named one at a normalised time (an unknown name
    // is warned about and changes nothing). Clip events before that time do not fire.
    void Play(std::uint32_t stateHash, float normalizedTime = 0);
    void Play(std::string_view stateName, float normalizedTime = 0) { Play(StringToHash(stateName), normalizedTime); }

    // Back to how it was bound: parameters at their defaults, no trigger set, the default state
    // at time 0 (entered on the next step), the rig in its rest pose, fresh behaviour instances,
    // and nothing queued. No exit call for the state it was in. For a pooled model coming back.
    void Reset();
    // Reset, then read the parts and their rest pose again at the next step: for a rig that was
    // rebuilt or re-parented.
    void Rebind();

    // One step by `deltaSeconds` of the clock it runs on (speed still applies). Update calls this.
    void Step(float deltaSeconds);

    // A handler for clip events of one handler name, besides the IAnimationEventReceiver
    // components of the object. Called in the order added; lasts as long as the connection.
    [[nodiscard]] signals::Connection AddEventHandler(std::string_view handler,
                                                      std::function<void(const AnimationEvent&)> callback);

    void Awake() override;
    void Update(float deltaTime) override;
    void FromJson(scene::FieldReader& fields) override;

    // The running state; defined and used only inside animator.cpp.
    struct Impl;

private:
    void Deliver();
    void DeliverEvent(const AnimationEvent& event);
    void DeliverBehaviours(int kind, std::size_t stateIndex, float normalizedTime);

    std::unique_ptr<Impl> _impl;
    AnimatorControllerLibrary* _library = nullptr;
    loop::MainLoop* _loop = nullptr;
    std::shared_ptr<const AnimatorController> _controller;
};

}  // namespace engine::animation
