#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/data/enum_names.h"

namespace engine::data {
class Field;
}

namespace engine::animation {

// What a track drives on one part of a rig. Offsets, rotation and scale are relative to the part's
// rest pose (the local placement it had when the animator bound it): offsets add to the rest
// position, the rotation (degrees about the view axis, counter-clockwise) turns the rest rotation,
// scales multiply the rest scale. Alpha and tint multiply the part's own colour through
// IAnimatedLook, and the frame picks one of its frames.
enum class AnimatedProperty : std::uint8_t {
    OffsetX,
    OffsetY,
    OffsetZ,
    Rotation,
    ScaleX,
    ScaleY,
    Scale,  // both axes at once
    Alpha,
    TintR,
    TintG,
    TintB,
    Frame,
};

// One curve driving one property of one part. `path` names the part from the animator's object
// ("Body", "Body/Head"; empty: the animator's object itself).
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::OffsetX;
    AnimationCurve curve;
};

// A call a clip makes at a moment of its timeline, to the handler of that name on the animator's
// object (an IAnimationEventReceiver, or a handler added on the animator).
struct AnimationEvent {
    float time = 0;  // seconds into the clip
    std::string handler;
    std::uint32_t handlerHash = 0;  // StringToHash(handler)
    std::int32_t intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
};

// A timeline: tracks over `length` seconds and events at times within it, sorted by time (equal
// times keep file order). A looping clip starts over at its end; one that does not holds its
// last pose.
struct AnimationClip {
    std::string name;  // the reference it was read from, or its state's name when written inline
    float length = 1;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    // Reads a clip record (see below) and checks it: a positive length, known properties,
    // events with a handler and a time within the clip. `name` is kept for messages.
    static AnimationClip FromRecord(const data::Field& record, std::string name);
};

// A clip record:
//   {"length": 1.0, "loop": false,
//    "tracks": [{"path": "Body", "property": "OffsetY", "keys": [[0, 0], [0.5, 0.1], [1, 0]]}],
//    "events": [{"time": 0.4, "handler": "HandleAnimationEvent", "int": 0, "float": 0,
//                "string": "Affect"}]}
// "loop", "tracks", "events" and an event's "int", "float" and "string" are optional.

}  // namespace engine::animation

namespace engine::data {

template <>
struct EnumTable<animation::AnimatedProperty> {
    static constexpr std::string_view kTypeName = "AnimatedProperty";
    static std::span<const EnumEntry<animation::AnimatedProperty>> Entries();
};

}  // namespace engine::data
