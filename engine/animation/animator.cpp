/*
 * Steps a controller's state machine over time and poses the scene parts its clips name. Step
 * binds the clips to the rig when needed, enters the default state the first time, moves state
 * time forward through due transitions, writes the pose and then delivers the calls queued on the
 * way. Those calls (clip events and state enter, update and exit) wait in one list, so handlers
 * run after the pose is written and not in the middle of a step. A handler may call back into the
 * animator; a generation counter raised by Reset tells the delivery loops that what they were
 * walking is gone.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "engine/animation/animation_event_receiver.h"
#include "engine/animation/animator_controller_library.h"
#include "engine/animation/log_texts.h"
#include "engine/data/data_reference.h"
#include "engine/log/log.h"
#include "engine/loop/main_loop.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine::animation {

namespace {

// Stands for "no index": no state entered yet, no speed parameter, no parameter or part found.
constexpr std::size_t npos = AnimatorController::npos;
// World parts turn about the axis the side-on camera looks along (-x; the field's forward, +z,
// runs to the right), so a positive rotation shows counter-clockwise on screen.
constexpr scene::Vec3 kViewAxis{-1, 0, 0};
// Transitions taken within one step before the rest of the step is spent where it stands: two
// states that lead to each other on the same held bool would otherwise never let time run.
constexpr int kMaxHopsPerStep = 16;
// Passes of a looping clip whose events one step fires (a huge step on a tiny clip).
constexpr double kMaxPassesPerStep = 1000;
// Calls delivered from one step, handlers' own Play calls included, before the rest is dropped.
constexpr std::size_t kMaxCallsPerStep = 10000;

// The property groups a clip drives on a part.
enum DriveBits : std::uint8_t {
    kDrivePosition = 1 << 0,
    kDriveRotation = 1 << 1,
    kDriveScale = 1 << 2,
    kDriveTint = 1 << 3,
    kDriveFrame = 1 << 4,
};

// Folds the single properties into the group that is written or restored together. A part with a
// ScaleX and an Alpha track gets kDriveScale | kDriveTint, 4 | 8 = 12, and its position, rotation
// and frame bits stay clear.
std::uint8_t DriveBitOf(AnimatedProperty p) {
    switch (p) {
        case AnimatedProperty::OffsetX:
        case AnimatedProperty::OffsetY:
        case AnimatedProperty::OffsetZ: return kDrivePosition;
        case AnimatedProperty::Rotation: return kDriveRotation;
        case AnimatedProperty::ScaleX:
        case AnimatedProperty::ScaleY:
        case AnimatedProperty::Scale: return kDriveScale;
        case AnimatedProperty::Alpha:
        case AnimatedProperty::TintR:
        case AnimatedProperty::TintG:
        case AnimatedProperty::TintB: return kDriveTint;
        case AnimatedProperty::Frame: return kDriveFrame;
    }
    // Reached only by a value outside the enumerators; such a track sets no bit, so nothing is
    // written for it.
    return 0;
}

std::string_view TypeName(AnimatorParameterType t) { return data::EnumToName(t); }

}  // namespace

// Run-time state of one animator. The controller itself is shared and const, so whatever changes
// while playing has to live here.
struct Animator::Impl {
    // One slot per parameter. The parameter's type decides which field counts; Bool and Trigger
    // share b.
    struct Value {
        float f = 0;
        std::int32_t i = 0;
        bool b = false;
    };
    // A scene object named by at least one track, stored once per path and shared by the clips of
    // all states.
    struct Part {
        std::string path;
        // Must be checked before the raw pointers below are used: they are taken at binding and do
        // not show that the object has gone.
        scene::Ref<scene::SceneObject> object;
        scene::Transform* transform = nullptr;
        IAnimatedLook* look = nullptr;
        IAnimatedPlacement* placement = nullptr;
        // The pose found at binding. Offsets are applied to it anew each time, so they do not pile
        // up from step to step, and a later change to the transform by other code is not picked up
        // until the next binding.
        scene::Vec3 restPosition;
        scene::Quat restRotation;
        scene::Vec3 restScale;
        // The pose being built for this step.
        scene::Vec3 offset;
        float rotation = 0;
        float scaleX = 1, scaleY = 1;
        AnimatedTint tint;
        // -1 means no frame is chosen by the animation; RestorePart hands the same value to the
        // look.
        int frame = -1;
    };
    // Points into a clip of the bound controller, so bindings must be dropped when the controller
    // is replaced.
    struct TrackBinding {
        const AnimationTrack* track;
        std::size_t part;
    };
    // The union of the property groups one clip drives on one part, so that writing and restoring
    // touch only those.
    struct PartDrive {
        std::size_t part;
        std::uint8_t bits;
    };
    // What one state's clip drives, bound to this rig.
    struct BoundClip {
        std::vector<TrackBinding> tracks;
        std::vector<PartDrive> parts;
    };
    enum class CallKind : std::uint8_t { Event, Enter, Update, Exit };
    // A notification waiting for Deliver. The state and normalized time are stored when it is
    // queued, because the animator may be in another state by the time it is delivered.
    struct Call {
        CallKind kind;
        std::size_t state;
        float normalizedTime;
        // Set for Event calls only and null for the others; points into the controller's clip,
        // which Deliver keeps alive.
        const AnimationEvent* event;
    };
    struct Handler {
        std::uint32_t hash;
        // Tells apart handlers registered under the same name, so that a connection removes just
        // its own.
        std::uint64_t token;
        std::function<void(const AnimationEvent&)> callback;
        // Cleared on removal; the entry itself is erased only when no event is walking the list.
        bool live;
    };

    // Runs parallel to the controller's Parameters(): an index found there is used here unchanged.
    std::vector<Value> values;
    // npos from a Reset until the first Step or Play enters a state.
    std::size_t state = npos;
    double time = 0;                // seconds into the state
    double updatedAt = -1;          // state time of the last queued update (-1: none since entering)
    // True while parts and clips match the current controller and rig; Step and Play bind again
    // when it is false.
    bool bound = false;
    std::vector<Part> parts;
    std::vector<BoundClip> clips;  // per state
    std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours;  // per state
    // Instances a Reset replaced while one of them was being called: freed after the delivery.
    std::vector<std::vector<std::vector<std::unique_ptr<StateBehaviour>>>> retired;
    std::vector<Call> calls;
    // Raised by each Reset. Delivery code compares it after every handler to learn whether its
    // lists were replaced meanwhile.
    std::uint64_t generation = 0;
    bool delivering = false;
    std::vector<Handler> handlers;
    std::uint64_t nextToken = 0;
    // Above zero while DeliverEvent walks the handlers; entries must not be erased then, since the
    // walk goes by index.
    int handlerDepth = 0;
};

Animator::Animator() : _impl(std::make_unique<Impl>()) {}
// Defined here because Impl is a complete type only in this source file.
Animator::~Animator() = default;

// Either pointer may be null: without a library a controller cannot be set by reference, and
// without a loop Update uses the delta it is given.
void Animator::Construct(AnimatorControllerLibrary* library, loop::MainLoop* loop) {
    _library = library;
    _loop = loop;
}

// --- binding ---

namespace {

// Declared ahead because SetController needs it before its definition below.
void RestorePart(Animator::Impl& impl, std::size_t index, std::uint8_t bits);

}  // namespace

// Puts driven parts back to rest before dropping the bindings. The next Bind reads the rest pose
// from the transforms, so a part with rest x = 2 still posed at 2.5 would otherwise take 2.5 as
// its new rest. A null controller leaves the animator idle.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    Impl& m = *_impl;
    if (m.bound) {
        for (const auto& clip : m.clips)
            for (const auto& d : clip.parts) RestorePart(m, d.part, d.bits);
    }
    _controller = std::move(controller);
    // Cleared before Reset, which would otherwise try to restore parts through the lists emptied
    // here.
    m.bound = false;
    m.parts.clear();
    m.clips.clear();
    Reset();
}

// Throws std::logic_error when no library was given to Construct.
void Animator::SetController(std::string_view reference) {
    if (!_library) {
        throw std::logic_error(fmt::format(fmt::runtime(log_texts::kNoLibrary), Owner().Path(), reference));
    }
    SetController(_library->Controller(reference));
}

namespace {

// Undoes what a clip wrote, but only for the groups in bits, so properties the clip never drove
// stay as other code left them.
void RestorePart(Animator::Impl& impl, std::size_t index, std::uint8_t bits) {
    Animator::Impl::Part& p = impl.parts[index];
    if (!p.object.Get()) return;
    // A placement takes position, rotation and scale in a single call, so one driven group is
    // enough to send the neutral values for all three.
    if (p.placement && (bits & (kDrivePosition | kDriveRotation | kDriveScale))) p.placement->SetAnimatedPlacement(0, 0, 0, 1, 1);
    // The placement has handled these groups; clearing them keeps the transform from being written
    // as well.
    if (p.placement) bits &= static_cast<std::uint8_t>(~(kDrivePosition | kDriveRotation | kDriveScale));
    if (bits & kDrivePosition) p.transform->SetLocalPosition(p.restPosition);
    if (bits & kDriveRotation) p.transform->SetLocalRotation(p.restRotation);
    if (bits & kDriveScale) p.transform->SetLocalScale(p.restScale);
    if (p.look && (bits & kDriveTint)) p.look->SetAnimatedTint(AnimatedTint{});
    if (p.look && (bits & kDriveFrame)) p.look->SetAnimatedFrame(-1);
}

}  // namespace

// Returns to the moment before the first state: parameters at their defaults, no state, nothing
// queued and fresh behaviour instances. The bindings stay, and the default state is entered by the
// next Step, not here.
void Animator::Reset() {
    Impl& m = *_impl;
    // The current state's parts are enough, because Enter already restored those of each state it
    // left.
    if (m.bound && m.state != npos && m.state < m.clips.size()) {
        for (const auto& d : m.clips[m.state].parts) RestorePart(m, d.part, d.bits);
    }
    m.state = npos;
    m.time = 0;
    m.updatedAt = -1;
    m.calls.clear();
    // Tells a delivery in progress to stop its current walk and start again with whatever is
    // queued from now on.
    ++m.generation;
    m.values.clear();
    // Reset may have been called from inside one of these behaviours, so they are set aside and
    // not destroyed under the running call.
    if (m.delivering) m.retired.push_back(std::move(m.behaviours));
    m.behaviours.clear();
    if (!_controller) return;
    for (const AnimatorParameter& p : _controller->Parameters()) {
        Impl::Value v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // A trigger starts unset whatever default the definition carries; otherwise it could fire
        // a transition nobody asked for.
        v.b = p.type == AnimatorParameterType::Trigger ? false : p.defaultBool;
        m.values.push_back(v);
    }
    // Sized to the states, so a state index works here even when that state has no behaviours.
    m.behaviours.resize(_controller->States().size());
    for (std::size_t s = 0; s < _controller->States().size(); ++s) {
        for (const StateBehaviourDefinition& definition : _controller->States()[s].behaviours) {
            // Each animator makes its own instances, so behaviours can hold data without sharing
            // it through the common controller.
            auto b = definition.make();
            b->FromRecord(definition.fields);
            m.behaviours[s].push_back(std::move(b));
        }
    }
}

// For a rig whose parts have changed. Reset has to come first: it needs the old bindings to put
// the parts back to rest. The next Step or Play then looks up the paths and reads the rest pose
// again.
void Animator::Rebind() {
    Reset();
    Impl& m = *_impl;
    m.bound = false;
    m.parts.clear();
    m.clips.clear();
}

namespace {

// Resolves the track paths of every state's clip to parts up front, so posing needs no search by
// name. Expects the parts to be at rest, as their present transforms are recorded as the rest
// pose.
void Bind(Animator& animator, Animator::Impl& m, const AnimatorController& controller) {
    m.parts.clear();
    // One entry per state, left empty for a state without a clip, so m.clips can be indexed by
    // state.
    m.clips.assign(controller.States().size(), {});
    scene::Transform& root = animator.Owner().Transform();
    std::vector<std::string> missing;
    for (std::size_t s = 0; s < controller.States().size(); ++s) {
        const AnimatorState& state = controller.States()[s];
        if (!state.clip) continue;
        Animator::Impl::BoundClip& bound = m.clips[s];
        for (const AnimationTrack& track : state.clip->tracks) {
            std::size_t index = npos;
            // Reuses a part already found for another track or state. A second entry for the same
            // path would have its own pose, and the two would overwrite each other.
            for (std::size_t i = 0; i < m.parts.size(); ++i)
                if (m.parts[i].path == track.path) index = i;
            if (index == npos) {
                // An empty path means the animator's own object.
                scene::Transform* t = track.path.empty() ? &root : root.Find(track.path);
                if (!t) {
                    // Warns once per path in a binding, however many tracks name it.
                    if (std::find(missing.begin(), missing.end(), track.path) == missing.end()) {
                        missing.push_back(track.path);
                        log::Warning(fmt::format(fmt::runtime(log_texts::kMissingPart), animator.Owner().Path(),
                                                 track.path, controller.Name()));
                    }
                    // Only this track is left out; the others of the clip still play.
                    continue;
                }
                Animator::Impl::Part part;
                part.path = track.path;
                part.object = scene::Ref<scene::SceneObject>(t->GameObject());
                part.transform = t;
                part.look = t->GameObject().GetComponent<IAnimatedLook>();
                part.placement = t->GameObject().GetComponent<IAnimatedPlacement>();
                part.restPosition = t->LocalPosition();
                part.restRotation = t->LocalRotation();
                part.restScale = t->LocalScale();
                m.parts.push_back(std::move(part));
                index = m.parts.size() - 1;
            }
            bound.tracks.push_back({&track, index});
            const std::uint8_t bit = DriveBitOf(track.property);
            // A second track on the same part adds its group to the existing entry, so each part
            // is written once per pose.
            auto d = std::find_if(bound.parts.begin(), bound.parts.end(),
                                  [&](const Animator::Impl::PartDrive& p) { return p.part == index; });
            if (d == bound.parts.end()) bound.parts.push_back({index, bit});
            else d->bits |= bit;
        }
    }
    m.bound = true;
}

// The pose of the state's clip at its time, written to the parts it drives.
void WritePose(Animator::Impl& m, const AnimatorState& state) {
    if (m.state >= m.clips.size() || !state.clip) return;
    const Animator::Impl::BoundClip& bound = m.clips[m.state];
    // A clip without resolved tracks, for example one with events only, leaves the rig alone.
    if (bound.tracks.empty()) return;
    const AnimationClip& clip = *state.clip;
    const double length = clip.length;
    float t;
    // A looping clip wraps and any other holds its last pose: with length 0.5, state time 1.2
    // samples at 0.2 when looping and at 0.5 when not. Wrapping is done in double, so a
    // long-running state does not lose precision before the cast.
    if (clip.loop) t = static_cast<float>(std::fmod(m.time, length));
    else t = static_cast<float>(std::min(m.time, length));
    // Starts from neutral values because several tracks may act on one part: 0 for what is added,
    // 1 for what is multiplied.
    for (const auto& d : bound.parts) {
        Animator::Impl::Part& p = m.parts[d.part];
        p.offset = {};
        p.rotation = 0;
        p.scaleX = p.scaleY = 1;
        p.tint = {};
        p.frame = -1;
    }
    for (const auto& b : bound.tracks) {
        Animator::Impl::Part& p = m.parts[b.part];
        const float v = b.track->curve.Evaluate(t);
        // Offsets and rotations add up, scales and tints multiply. ScaleX 2 together with Scale
        // 0.5 gives scaleX 1 and scaleY 0.5.
        switch (b.track->property) {
            case AnimatedProperty::OffsetX: p.offset.x += v; break;
            case AnimatedProperty::OffsetY: p.offset.y += v; break;
            case AnimatedProperty::OffsetZ: p.offset.z += v; break;
            case AnimatedProperty::Rotation: p.rotation += v; break;
            case AnimatedProperty::ScaleX: p.scaleX *= v; break;
            case AnimatedProperty::ScaleY: p.scaleY *= v; break;
            case AnimatedProperty::Scale:
                p.scaleX *= v;
                p.scaleY *= v;
                break;
            case AnimatedProperty::Alpha: p.tint.a *= v; break;
            case AnimatedProperty::TintR: p.tint.r *= v; break;
            case AnimatedProperty::TintG: p.tint.g *= v; break;
            case AnimatedProperty::TintB: p.tint.b *= v; break;
            // Frames do not blend: a curve value of 2.9 still shows frame 2. With several frame
            // tracks on one part the last one counts.
            case AnimatedProperty::Frame: p.frame = static_cast<int>(std::floor(v)); break;
        }
    }
    // Written in a second pass, once all the tracks of a part have been combined.
    for (const auto& d : bound.parts) {
        Animator::Impl::Part& p = m.parts[d.part];
        // The object may have been destroyed since binding; its raw pointers must not be touched
        // then.
        if (!p.object.Get()) continue;
        // A placement gets the animated values relative to rest and the transform is left alone.
        // It takes no z offset, and groups the clip does not drive are passed as neutral.
        if (p.placement) {
            if (d.bits & (kDrivePosition | kDriveRotation | kDriveScale))
                p.placement->SetAnimatedPlacement(p.offset.x, p.offset.y, p.rotation, p.scaleX, p.scaleY);
        } else {
            if (d.bits & kDrivePosition) p.transform->SetLocalPosition(p.restPosition + p.offset);
            // The animated turn is multiplied on the right, so it happens in the part's own rest
            // orientation.
            if (d.bits & kDriveRotation)
                p.transform->SetLocalRotation(p.restRotation * scene::Quat::AngleAxis(p.rotation, kViewAxis));
            // Clips scale x and y only; z keeps its rest value.
            if (d.bits & kDriveScale)
                p.transform->SetLocalScale({p.restScale.x * p.scaleX, p.restScale.y * p.scaleY, p.restScale.z});
        }
        if (p.look && (d.bits & kDriveTint)) p.look->SetAnimatedTint(p.tint);
        if (p.look && (d.bits & kDriveFrame)) p.look->SetAnimatedFrame(p.frame);
    }
}

// Time counted in passes of the state's length: 3 seconds into a state of length 2 is 1.5, halfway
// through the second pass. It is not wrapped for loops.
float Normalized(const AnimatorState& state, double time) { return static_cast<float>(time / state.Length()); }

}  // namespace

// --- parameters ---

namespace {

// The parameter's index, or npos after a warning.
std::size_t FindParameter(const Animator& a, const AnimatorController* c, std::uint32_t hash,
                          std::initializer_list<AnimatorParameterType> accepted, AnimatorParameterType asked) {
    // Without a controller there is nothing to compare with, so setters do nothing and getters
    // return their zero value, without a warning.
    if (!c) return npos;
    const std::size_t i = c->FindParameter(hash);
    if (i == npos) {
        log::Warning(fmt::format(fmt::runtime(log_texts::kUnknownParameter), a.Owner().Path(), hash));
        return npos;
    }
    const AnimatorParameter& p = c->Parameters()[i];
    // The type must fit as well as the name: a value written to the wrong field of the slot would
    // never be read.
    if (std::find(accepted.begin(), accepted.end(), p.type) == accepted.end()) {
        log::Warning(fmt::format(fmt::runtime(log_texts::kParameterTypeMismatch), a.Owner().Path(), p.name,
                                 TypeName(p.type), TypeName(asked)));
        return npos;
    }
    return i;
}

}  // namespace

// The trigger stays set across steps until a transition that tests it is taken, or until it is
// reset.
void Animator::SetTrigger(std::uint32_t hash) {
    const auto i = FindParameter(*this, _controller.get(), hash, {AnimatorParameterType::Trigger}, AnimatorParameterType::Trigger);
    if (i != npos) _impl->values[i].b = true;
}

void Animator::ResetTrigger(std::uint32_t hash) {
    const auto i = FindParameter(*this, _controller.get(), hash, {AnimatorParameterType::Trigger}, AnimatorParameterType::Trigger);
    if (i != npos) _impl->values[i].b = false;
}

void Animator::SetBool(std::uint32_t hash, bool value) {
    // Triggers are accepted too, as they use the same field; setting one to false is the same as
    // ResetTrigger.
    const auto i = FindParameter(*this, _controller.get(), hash, {AnimatorParameterType::Bool, AnimatorParameterType::Trigger},
                                 AnimatorParameterType::Bool);
    if (i != npos) _impl->values[i].b = value;
}

void Animator::SetInteger(std::uint32_t hash, std::int32_t value) {
    const auto i = FindParameter(*this, _controller.get(), hash, {AnimatorParameterType::Int}, AnimatorParameterType::Int);
    if (i != npos) _impl->values[i].i = value;
}

void Animator::SetFloat(std::uint32_t hash, float value) {
    const auto i = FindParameter(*this, _controller.get(), hash, {AnimatorParameterType::Float}, AnimatorParameterType::Float);
    if (i != npos) _impl->values[i].f = value;
}

// Reading a trigger this way does not consume it.
bool Animator::GetBool(std::uint32_t hash) const {
    const auto i = FindParameter(*this, _controller.get(), hash, {AnimatorParameterType::Bool, AnimatorParameterType::Trigger},
                                 AnimatorParameterType::Bool);
    return i != npos && _impl->values[i].b;
}

std::int32_t Animator::GetInteger(std::uint32_t hash) const {
    const auto i = FindParameter(*this, _controller.get(), hash, {AnimatorParameterType::Int}, AnimatorParameterType::Int);
    // An unknown or mistyped parameter reads as 0, after the warning.
    return i != npos ? _impl->values[i].i : 0;
}

float Animator::GetFloat(std::uint32_t hash) const {
    const auto i = FindParameter(*this, _controller.get(), hash, {AnimatorParameterType::Float}, AnimatorParameterType::Float);
    return i != npos ? _impl->values[i].f : 0.0f;
}

// Asks without the warning the getters and setters would log.
bool Animator::HasParameter(std::uint32_t hash) const { return _controller && _controller->FindParameter(hash) != npos; }

// --- states ---

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    AnimatorStateInfo info;
    if (!_controller) return info;
    const Impl& m = *_impl;
    // Before the first step the default state is reported at time 0, so callers get a meaningful
    // answer straight away.
    const std::size_t index = m.state != npos ? m.state : _controller->DefaultState();
    const AnimatorState& s = _controller->States()[index];
    info.nameHash = s.nameHash;
    info.name = s.name;
    info.length = s.Length();
    info.loop = s.Loop();
    info.normalizedTime = m.state != npos ? Normalized(s, m.time) : 0.0f;
    float rate = s.speed;
    // Covers the state's own speed and its parameter, but not the animator's overall speed, which
    // Step applies separately.
    if (s.speedParameter != npos) rate *= m.values[s.speedParameter].f;
    info.speed = rate;
    return info;
}

bool Animator::IsInState(std::uint32_t nameHash) const { return _controller && GetCurrentStateInfo().nameHash == nameHash; }

namespace {

// Compares one parameter's current value with the condition. A mode that makes no sense for the
// type never holds, so the transition is not taken.
bool ConditionHolds(const AnimatorCondition& c, const AnimatorParameter& p, const Animator::Impl::Value& v) {
    switch (p.type) {
        // The mode is ignored: a trigger condition holds exactly while the trigger is set.
        case AnimatorParameterType::Trigger: return v.b;
        case AnimatorParameterType::Bool:
            switch (c.mode) {
                case ConditionMode::If: return v.b;
                case ConditionMode::IfNot: return !v.b;
                case ConditionMode::Equals: return v.b == c.boolValue;
                case ConditionMode::NotEqual: return v.b != c.boolValue;
                default: return false;
            }
        case AnimatorParameterType::Int:
            switch (c.mode) {
                case ConditionMode::Equals: return v.i == c.intThreshold;
                case ConditionMode::NotEqual: return v.i != c.intThreshold;
                case ConditionMode::Greater: return v.i > c.intThreshold;
                case ConditionMode::Less: return v.i < c.intThreshold;
                default: return false;
            }
        // Floats have only the strict comparisons, so a value equal to the threshold satisfies
        // neither.
        case AnimatorParameterType::Float:
            switch (c.mode) {
                case ConditionMode::Greater: return v.f > c.floatThreshold;
                case ConditionMode::Less: return v.f < c.floatThreshold;
                default: return false;
            }
    }
    return false;
}

bool ConditionsHold(const AnimatorTransition& t, const AnimatorController& c, const Animator::Impl& m) {
    // All conditions must hold. An empty list passes, so a transition with neither conditions nor
    // exit time is taken as soon as its state is checked.
    for (const AnimatorCondition& cond : t.conditions)
        if (!ConditionHolds(cond, c.Parameters()[cond.parameter], m.values[cond.parameter])) return false;
    return true;
}

// A transition that may be taken at the state's current time.
const AnimatorTransition* FindTransitionNow(const AnimatorController& c, const Animator::Impl& m) {
    // Any-state transitions are tried before the state's own, each group in its stored order, and
    // the first usable one wins.
    const AnimatorState& state = c.States()[m.state];
    const float nt = Normalized(state, m.time);
    auto usable = [&](const AnimatorTransition& t, bool fromAny) {
        // Without this an any-state transition whose condition stays true would re-enter its own
        // target again and again.
        if (fromAny && t.target == m.state && !t.canTransitionToSelf) return false;
        // The exit time is a lower bound, not a moment: with exitTime 0.9 a state at 2.3 still
        // qualifies once the conditions come true.
        if (t.hasExitTime && nt < t.exitTime) return false;
        return ConditionsHold(t, c, m);
    };
    for (const auto& t : c.AnyStateTransitions())
        if (usable(t, true)) return &t;
    for (const auto& t : state.transitions)
        if (usable(t, false)) return &t;
    return nullptr;
}

// The exit-time transition that comes due first within (from, to] of state time, and when.
const AnimatorTransition* FindDueTransition(const AnimatorController& c, const Animator::Impl& m, double to,
                                            double& at) {
    const AnimatorState& state = c.States()[m.state];
    const AnimatorTransition* best = nullptr;
    auto consider = [&](const AnimatorTransition& t, bool fromAny) {
        // The others need no look ahead. Parameters change within a step only when a transition is
        // taken, so FindTransitionNow has already turned them down.
        if (!t.hasExitTime) return;
        if (fromAny && t.target == m.state && !t.canTransitionToSelf) return;
        // Exit time is in passes since entering: 0.75 of a state of length 2 is due at 1.5 seconds
        // and does not come round again with each loop.
        const double due = static_cast<double>(t.exitTime) * state.Length();
        if (!(due > m.time && due <= to)) return;
        // On a tie the one considered first stays, which keeps the order used by
        // FindTransitionNow.
        if (best && !(due < at)) return;
        if (!ConditionsHold(t, c, m)) return;
        best = &t;
        at = due;
    };
    for (const auto& t : c.AnyStateTransitions()) consider(t, true);
    for (const auto& t : state.transitions) consider(t, false);
    return best;
}

// Queues the clip events of the state between two of its times: [from, to), or [from, to] when
// the state is being left at `to`. A clip that does not loop has one pass, whose end is closed.
void QueueEvents(Animator::Impl& m, const AnimatorState& state, double from, double to, bool closedEnd) {
    if (!state.clip || state.clip->events.empty() || !(to >= from)) return;
    const AnimationClip& clip = *state.clip;
    const double length = clip.length;
    // The open end leaves an event at `to` to the next step, which starts there, so it does not
    // fire twice. When the state is left there is no next step, hence the closed end.
    auto inRange = [&](double at) { return at >= from && (at < to || (closedEnd && at == to)); };
    if (!clip.loop) {
        for (const AnimationEvent& e : clip.events) {
            const double at = e.time;
            // An event at the very end fires once, as the pass reaches it.
            const bool fire = at < length ? inRange(at) : (from < length && to >= length);
            if (fire) m.calls.push_back({Animator::Impl::CallKind::Event, m.state, static_cast<float>(at / length), &e});
        }
        return;
    }
    double firstPass = std::floor(from / length);
    const double lastPass = std::floor(to / length);
    // Keeps the latest passes and drops the earliest ones when a step covers too many.
    if (lastPass - firstPass > kMaxPassesPerStep) firstPass = lastPass - kMaxPassesPerStep;
    // Counted in whole passes: far enough out, adding one to a double no longer moves it.
    const int passes = static_cast<int>(lastPass - firstPass);
    // Includes the partly covered passes at both ends; inRange sorts out the rest. With length 1,
    // an event at 0.5 and a step from 0.8 to 2.1, the passes 0 to 2 give 0.5, 1.5 and 2.5, and
    // only 1.5 fires.
    for (int k = 0; k <= passes; ++k) {
        const double pass = firstPass + k;
        for (const AnimationEvent& e : clip.events) {
            const double at = pass * length + e.time;
            if (inRange(at)) m.calls.push_back({Animator::Impl::CallKind::Event, m.state, static_cast<float>(at / length), &e});
        }
    }
}

void QueueUpdate(Animator::Impl& m, const AnimatorState& state) {
    m.calls.push_back({Animator::Impl::CallKind::Update, m.state, Normalized(state, m.time), nullptr});
    // Remembered so that Enter does not send a second update for the same moment.
    m.updatedAt = m.time;
}

// Switches state and queues the calls in the order update, exit, enter. It neither writes the new
// pose nor fires clip events; that is left to the caller.
void Enter(Animator::Impl& m, const AnimatorController& c, std::size_t target, double time) {
    if (m.state != npos) {
        const AnimatorState& old = c.States()[m.state];
        // Gives the old state a last update at the time it reached, unless it already had one
        // there. A state entered and left within one step still gets one, since updatedAt is -1
        // and its time is not.
        if (m.time != m.updatedAt) QueueUpdate(m, old);
        m.calls.push_back({Animator::Impl::CallKind::Exit, m.state, Normalized(old, m.time), nullptr});
        // Parts the new clip does not drive would otherwise stay frozen in the old state's pose.
        if (m.bound && m.state < m.clips.size())
            for (const auto& d : m.clips[m.state].parts) RestorePart(m, d.part, d.bits);
    }
    m.state = target;
    m.time = time;
    m.updatedAt = -1;
    m.calls.push_back({Animator::Impl::CallKind::Enter, target, Normalized(c.States()[target], time), nullptr});
}

void Take(Animator::Impl& m, const AnimatorController& c, const AnimatorTransition& t) {
    // Uses up only the triggers this transition tested; other set triggers stay for later
    // transitions.
    for (const AnimatorCondition& cond : t.conditions)
        if (c.Parameters()[cond.parameter].type == AnimatorParameterType::Trigger) m.values[cond.parameter].b = false;
    Enter(m, c, t.target, 0);
}

}  // namespace

// Jumps to a state without regard to transitions, restarting it if it is the current one. The pose
// is written at once, but the exit and enter calls wait for the next delivery, or join the one
// already running.
void Animator::Play(std::uint32_t stateHash, float normalizedTime) {
    if (!_controller) return;
    const std::size_t target = _controller->FindState(stateHash);
    if (target == npos) {
        log::Warning(fmt::format(fmt::runtime(log_texts::kUnknownState), Owner().Path(), stateHash));
        return;
    }
    Impl& m = *_impl;
    if (!m.bound) Bind(*this, m, *_controller);
    const AnimatorState& state = _controller->States()[target];
    // Negative start times are raised to 0; values above 1 are kept and start a looping clip in a
    // later pass. Events before the start time do not fire.
    Enter(m, *_controller, target, std::max(0.0f, normalizedTime) * static_cast<double>(state.Length()));
    WritePose(m, state);
}

// --- stepping ---

void Animator::Step(float deltaSeconds) {
    if (!_controller) return;
    // A broken frame time (a clock that jumped to infinity) must not stall the frame.
    if (!std::isfinite(deltaSeconds)) deltaSeconds = 0;
    Impl& m = *_impl;
    const AnimatorController& c = *_controller;
    if (!m.bound) Bind(*this, m, c);
    // The first step after a Reset begins here, so the default state's enter call is queued before
    // any time passes.
    if (m.state == npos) Enter(m, c, c.DefaultState(), 0);
    // A negative speed counts as 0: state time does not run backwards.
    double remaining = std::max(0.0, static_cast<double>(deltaSeconds) * std::max(0.0f, speed));
    for (int hop = 0; hop < kMaxHopsPerStep; ++hop) {
        // Checked before any time is spent, so a step of zero length still reacts to parameters
        // that were set since the last one.
        if (const AnimatorTransition* t = FindTransitionNow(c, m)) {
            Take(m, c, *t);
            continue;
        }
        if (!(remaining > 0)) break;
        const AnimatorState& state = c.States()[m.state];
        double rate = state.speed;
        if (state.speedParameter != npos) rate *= m.values[state.speedParameter].f;
        // A state with zero, negative or NaN rate stands still, yet can still be left by a
        // transition that is usable now.
        if (!(rate > 0)) break;
        const double to = m.time + remaining * rate;
        if (!std::isfinite(to)) break;  // an infinite speed parameter: the state holds where it is
        double at = 0;
        // Stops at the exit time instead of running past it, so the next state receives the time
        // left over.
        if (const AnimatorTransition* t = FindDueTransition(c, m, to, at)) {
            QueueEvents(m, state, m.time, at, true);
            // Converts state time back to step time. With 0.5 remaining, rate 2 and a transition
            // due at 1.4 from time 1.0, the way there costs 0.2 and the next state gets 0.3.
            remaining -= (at - m.time) / rate;
            m.time = at;
            Take(m, c, *t);
            continue;
        }
        QueueEvents(m, state, m.time, to, false);
        m.time = to;
        remaining = 0;
        break;
    }
    // Looked up again, because the loop may have moved to another state.
    const AnimatorState& state = c.States()[m.state];
    // Queued on every step, even when the state's time did not move.
    QueueUpdate(m, state);
    WritePose(m, state);
    // Comes last, so handlers see the finished pose and may change the state without disturbing
    // the stepping above.
    Deliver();
}

void Animator::Update(float deltaTime) {
    // Unscaled time ignores the loop's time scale, so such an animator keeps its pace when the
    // game is slowed.
    const float dt = unscaledTime && _loop ? _loop->Time().unscaledDeltaTime : deltaTime;
    Step(dt);
}

// --- delivery ---

void Animator::Deliver() {
    Impl& m = *_impl;
    // A handler that calls Step ends up here again. Its calls are already in the list, and the
    // outer loop reaches them in order.
    if (m.delivering) return;
    m.delivering = true;
    // The calls point into the controller: a handler that binds another must not free it under us.
    const std::shared_ptr<const AnimatorController> keep = _controller;
    // Clean-up in a destructor also runs when an exception leaves the loop; otherwise delivering
    // would stay true and block every later delivery.
    struct Guard {
        Impl& m;
        ~Guard() {
            m.calls.clear();
            m.retired.clear();
            m.delivering = false;
        }
    } guard{m};
    std::uint64_t generation = m.generation;
    std::size_t delivered = 0;
    // Walks by index and reads the size again each time, because handlers may append calls while
    // the loop runs.
    for (std::size_t i = 0; i < m.calls.size() && delivered < kMaxCallsPerStep; ++delivered) {
        // Copied, since a handler that queues more calls can reallocate the list.
        const Impl::Call call = m.calls[i++];
        if (call.kind == Impl::CallKind::Event) DeliverEvent(*call.event);
        else DeliverBehaviours(call.kind == Impl::CallKind::Enter ? 0 : call.kind == Impl::CallKind::Update ? 1 : 2,
                               call.state, call.normalizedTime);
        // A Reset dropped what was queued; what was queued after it comes next.
        if (generation != m.generation) {
            generation = m.generation;
            i = 0;
        }
        // True on the last permitted call when more are waiting; those are dropped by the guard.
        if (delivered + 1 == kMaxCallsPerStep && i < m.calls.size()) {
            log::Warning(fmt::format(fmt::runtime(log_texts::kTooManyCalls), Owner().Path(), m.calls.size() - i));
        }
    }
}

// Hands one event first to the receiver components and then to the callbacks registered for its
// name. A std::exception from one of them is logged and does not keep the rest from their turn.
void Animator::DeliverEvent(const AnimationEvent& event) {
    Impl& m = *_impl;
    const std::uint64_t generation = m.generation;
    auto guarded = [&](auto&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            log::Error(fmt::format(fmt::runtime(log_texts::kHandlerFailed), Owner().Path(), event.handler, e.what()));
        }
    };
    for (IAnimationEventReceiver* receiver : Owner().GetComponents<IAnimationEventReceiver>()) {
        guarded([&] { receiver->OnAnimationEvent(event); });
        // After a Reset the event belongs to a run that is over, so the remaining receivers do not
        // get it.
        if (generation != m.generation) return;
    }
    ++m.handlerDepth;
    // Fixed before the walk: a handler added during this event waits for the next one.
    const std::size_t count = m.handlers.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!m.handlers[i].live || m.handlers[i].hash != event.handlerHash) continue;
        // The copy also covers a handler that registers another, which can reallocate the list
        // while the callback runs.
        auto callback = m.handlers[i].callback;  // the handler may remove itself
        guarded([&] { callback(event); });
        // Leaves the loop instead of returning, so that handlerDepth is still lowered below.
        if (generation != m.generation) break;
    }
    // Removals made during the walk were only marked; they are erased once nobody is walking the
    // list.
    if (--m.handlerDepth == 0)
        std::erase_if(m.handlers, [](const Impl::Handler& h) { return !h.live; });
}

void Animator::DeliverBehaviours(int kind, std::size_t stateIndex, float normalizedTime) {
    Impl& m = *_impl;
    if (!_controller || stateIndex >= m.behaviours.size()) return;
    const AnimatorState& state = _controller->States()[stateIndex];
    // Built from the queued call and not with GetCurrentStateInfo, which would describe the state
    // the animator has moved on to, for instance during an exit call.
    AnimatorStateInfo info;
    info.nameHash = state.nameHash;
    info.name = state.name;
    info.normalizedTime = normalizedTime;
    info.length = state.Length();
    info.loop = state.Loop();
    // The speed parameter is read at delivery, so a change by an earlier handler shows here.
    info.speed = state.speed * (state.speedParameter != npos ? m.values[state.speedParameter].f : 1.0f);
    static constexpr std::string_view kCalls[] = {"OnStateEnter", "OnStateUpdate", "OnStateExit"};
    const std::uint64_t generation = m.generation;
    for (std::size_t i = 0; i < m.behaviours[stateIndex].size(); ++i) {
        // The reference outlives a Reset made inside the call, because Reset moves the instances
        // to retired.
        StateBehaviour& b = *m.behaviours[stateIndex][i];
        try {
            if (kind == 0) b.OnStateEnter(*this, info);
            else if (kind == 1) b.OnStateUpdate(*this, info);
            else b.OnStateExit(*this, info);
        } catch (const std::exception& e) {
            log::Error(fmt::format(fmt::runtime(log_texts::kBehaviourFailed), Owner().Path(),
                                   state.behaviours[i].type, kCalls[kind], e.what()));
        }
        // The list being walked was replaced by the Reset, so the index no longer means anything.
        if (generation != m.generation) return;
    }
}

signals::Connection Animator::AddEventHandler(std::string_view handler,
                                              std::function<void(const AnimationEvent&)> callback) {
    // Registers the callback under the hash of its name, the form events are matched by, and
    // returns a connection whose function removes it.
    Impl& m = *_impl;
    const std::uint64_t token = ++m.nextToken;
    m.handlers.push_back({StringToHash(handler), token, std::move(callback), true});
    // The connection may outlive the animator; through the Ref its function finds the animator
    // gone and does nothing.
    scene::Ref<Animator> self(this);
    return signals::Connection([self, token] {
        Animator* a = self.Get();
        if (!a) return;
        for (auto& h : a->_impl->handlers)
            if (h.token == token) h.live = false;
        // While an event is being delivered the entry is only marked, and DeliverEvent erases it
        // at the end.
        if (a->_impl->handlerDepth == 0)
            std::erase_if(a->_impl->handlers, [](const Impl::Handler& h) { return !h.live; });
    });
}

// --- component hooks ---

void Animator::Awake() {
    // A controller set from code before Awake takes precedence over the one named in the data.
    if (!controller.empty() && !_controller) SetController(std::string_view(controller));
}

// Reads the settings only. The reference is checked and stored here, and the controller itself is
// fetched in Awake.
void Animator::FromJson(scene::FieldReader& fields) {
    if (auto f = fields.Find("controller")) {
        controller = fields.Guard([&] { return f->AsString(); });
        if (auto problem = data::DataReferenceProblem(controller)) fields.Fail("controller", *problem);
    }
    fields.Read("speed", speed, data::NonNegative<float>());
    fields.Read("unscaledTime", unscaledTime);
}

}  // namespace engine::animation
