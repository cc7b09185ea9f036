#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/state_behaviour.h"
#include "engine/data/enum_names.h"
#include "engine/data/field.h"

// A controller: the parameters, the states with their clips and behaviours, and the transitions
// an Animator runs. Read once from a designer file and shared, read-only, by every animator
// made from it.
//
// The unit rigs our clips animate: a scene object holding the Animator, with its parts as direct
// children named "Body", "Head", "Weapon" and "Shadow" (a beast may have no "Weapon"). A track
// names its part by its path from the animator's object ("Body"; "" for the object itself, as
// interface clips do); a part the rig lacks is skipped, with one warning when the animator binds.
//
// A controller file:
//   {"parameters": [{"name": "ability", "type": "Trigger"},
//                   {"name": "id", "type": "Int", "default": 0},
//                   {"name": "speedMultiplier", "type": "Float", "default": 1}],
//    "defaultState": "Idle",
//    "states": [{"name": "Idle", "clip": "animations/clips/humanoid_idle.json",
//                "speed": 1, "speedParameter": "speedMultiplier",
//                "behaviours": [{"type": "UnitAnimationListener",
//                                "fields": {"_unitAnimationType": "Idle"}}],
//                "transitions": [{"to": "Attack", "exitTime": 0.9, "canTransitionToSelf": false,
//                                 "conditions": [{"parameter": "ability"},
//                                                {"parameter": "id", "mode": "Equals", "value": 0}]}]}],
//    "anyStateTransitions": [{"to": "Die", "conditions": [{"parameter": "death"}]}]}
// A state's "clip" is a clip file's reference (from the data folder) or a clip record written in
// place; without one the state holds still for one second. Condition modes: a trigger takes
// "If" (the default); a bool "If" / "IfNot" (or "Equals" / "NotEqual" with a bool "value"); an
// int "Equals", "NotEqual", "Greater", "Less"; a float "Greater", "Less".
namespace engine::animation {

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };
enum class ConditionMode : std::uint8_t { If, IfNot, Equals, NotEqual, Greater, Less };

struct AnimatorParameter {
    std::string name;
    std::uint32_t nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    // The default, as its type reads it: floats as is, ints and bools (0/1) converted.
    float defaultFloat = 0;
    std::int32_t defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    std::size_t parameter = 0;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float floatThreshold = 0;
    std::int32_t intThreshold = 0;
    bool boolValue = true;  // for Equals / NotEqual on a bool
};

struct AnimatorTransition {
    std::size_t target = 0;  // index into the controller's states
    // When set, the transition waits until the state's normalised time reaches exitTime (checked
    // at that exact moment inside a step, then on every later step).
    bool hasExitTime = false;
    float exitTime = 1;
    // Only for transitions from any state: whether one may restart the state it leads to.
    bool canTransitionToSelf = false;
    std::vector<AnimatorCondition> conditions;
};

// A behaviour a state carries: its type's factory and its fields, kept to make each animator's
// instance.
struct StateBehaviourDefinition {
    std::string type;
    StateBehaviourRegistry::Factory make;
    data::Field fields;
};

struct AnimatorState {
    std::string name;
    std::uint32_t nameHash = 0;
    std::shared_ptr<const AnimationClip> clip;  // null: holds still for one second
    float speed = 1;
    // A float parameter that multiplies the speed (npos: none).
    std::size_t speedParameter = static_cast<std::size_t>(-1);
    std::vector<StateBehaviourDefinition> behaviours;
    std::vector<AnimatorTransition> transitions;

    float Length() const { return clip ? clip->length : 1.0f; }
    bool Loop() const { return clip && clip->loop; }
};

class AnimatorController {
public:
    // Resolves a clip reference (the field holds the reference string) to a clip; fails through
    // the field when the reference is unusable.
    using ClipResolver = std::function<std::shared_ptr<const AnimationClip>(const data::Field& reference)>;

    // Reads and checks a controller record: unknown fields, parameter types, states and
    // parameters named twice or not at all, condition modes that do not fit their parameter,
    // behaviour types not in the registry. Every error names the file and the JSON pointer.
    static AnimatorController FromRecord(const data::Field& record, const StateBehaviourRegistry& behaviours,
                                         const ClipResolver& clips);

    const std::string& Name() const { return _name; }
    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorState>& States() const { return _states; }
    const std::vector<AnimatorTransition>& AnyStateTransitions() const { return _anyStateTransitions; }
    std::size_t DefaultState() const { return _defaultState; }

    // Indices by name hash; npos when absent.
    std::size_t FindParameter(std::uint32_t nameHash) const;
    std::size_t FindState(std::uint32_t nameHash) const;

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // For tests and code-built controllers: the pieces directly (indices must be valid).
    AnimatorController(std::string name, std::vector<AnimatorParameter> parameters, std::vector<AnimatorState> states,
                       std::vector<AnimatorTransition> anyStateTransitions, std::size_t defaultState);
    AnimatorController() = default;

private:
    std::string _name;
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _anyStateTransitions;
    std::size_t _defaultState = 0;
};

}  // namespace engine::animation

namespace engine::data {

template <>
struct EnumTable<animation::AnimatorParameterType> {
    static constexpr std::string_view kTypeName = "AnimatorParameterType";
    static std::span<const EnumEntry<animation::AnimatorParameterType>> Entries();
};
template <>
struct EnumTable<animation::ConditionMode> {
    static constexpr std::string_view kTypeName = "ConditionMode";
    static std::span<const EnumEntry<animation::ConditionMode>> Entries();
};

}  // namespace engine::data
