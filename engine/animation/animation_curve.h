#pragma once
#include <initializer_list>
#include <vector>

namespace engine::data {
class Field;
}

namespace engine::animation {

// One key of a curve: the value at a time, with the slopes (value per second) the curve leaves
// the key with (outTangent) and arrives at it with (inTangent).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    bool operator==(const Keyframe&) const = default;
};

// A keyframed value over time: cubic Hermite between neighbouring keys, the first key's value
// before it and the last key's after it. With no key it is 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; two keys at the same time keep their order (a step).
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends: a smooth start and stop.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Goes straight from key to key: every key's tangents are the slopes of its two segments.
    static AnimationCurve PiecewiseLinear(std::vector<Keyframe> keys);

    float Evaluate(float time) const;

    // Adds a key in time order; returns its index.
    std::size_t AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return _keys; }
    std::size_t Length() const { return _keys.size(); }
    bool Empty() const { return _keys.empty(); }
    // Time of the first and last key (0 with no key).
    float StartTime() const { return _keys.empty() ? 0.0f : _keys.front().time; }
    float EndTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> _keys;
};

// A curve as designer files write it: an array of keys, each either [time, value] (the curve runs
// straight into and out of the key) or [time, value, inTangent, outTangent], or an object
// {"time", "value", "inTangent", "outTangent"} with the tangents optional (straight when absent).
// Times must not decrease.
void FromField(const data::Field& field, AnimationCurve& out);

}  // namespace engine::animation
