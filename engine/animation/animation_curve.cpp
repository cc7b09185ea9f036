/*
 * Builds curves from keys and evaluates them at a time, holding the end values outside the key
 * range. The keys are kept sorted by time, which the binary searches in AddKey and Evaluate depend
 * on. Two keys at the same time form a step, so their relative order carries meaning and is
 * preserved throughout. Curves read from data get the slope of the neighbouring segment for each
 * tangent left out, which makes plain [time, value] lists straight lines.
 */
#include "engine/animation/animation_curve.h"

#include <algorithm>
#include <optional>

#include "engine/data/field.h"

namespace engine::animation {

namespace {

// Compares times only, so keys at the same time count as equal and the stable sort leaves them in
// the order given.
bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// The slope of the segment from a to b; a zero-length segment (a step) has none.
float Slope(const Keyframe& a, const Keyframe& b) {
    // From (0, 0) to (0.5, 0.1) the slope is 0.1 / 0.5 = 0.2 per unit of time.
    const float dt = b.time - a.time;
    return dt > 0 ? (b.value - a.value) / dt : 0.0f;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), EarlierKey);
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({Keyframe{timeStart, value, 0, 0}, Keyframe{timeEnd, value, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return PiecewiseLinear({Keyframe{timeStart, valueStart}, Keyframe{timeEnd, valueEnd}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Flat tangents at both ends give a slow start and finish: from 0 to 10, a quarter of the way
    // along gives 1.5625, where a straight line gives 2.5.
    return AnimationCurve({Keyframe{timeStart, valueStart, 0, 0}, Keyframe{timeEnd, valueEnd, 0, 0}});
}

AnimationCurve AnimationCurve::PiecewiseLinear(std::vector<Keyframe> keys) {
    // The constructor sorts the keys first, so the slopes below are taken between true neighbours
    // in time.
    AnimationCurve curve(std::move(keys));
    auto& k = curve._keys;
    for (std::size_t i = 0; i < k.size(); ++i) {
        k[i].inTangent = i > 0 ? Slope(k[i - 1], k[i]) : 0.0f;
        k[i].outTangent = i + 1 < k.size() ? Slope(k[i], k[i + 1]) : 0.0f;
    }
    return curve;
}

// A key at an existing time goes after those already there. Tangents of the neighbouring keys are
// not recomputed, so adding to a linear curve can bend the segments beside the new key.
std::size_t AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::upper_bound(_keys.begin(), _keys.end(), key, EarlierKey);
    // Taken before the insert, which invalidates the iterator.
    const auto index = static_cast<std::size_t>(at - _keys.begin());
    _keys.insert(at, key);
    return index;
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    // Written as a negation so that a NaN time also ends here and yields the first value.
    if (!(time > _keys.front().time)) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // The first key after `time`: the segment runs from the key before it.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float dt = b.time - a.time;
    if (!(dt > 0)) return b.value;
    const float s = (time - a.time) / dt;
    // A straight segment (both tangents its own slope) is exact as a straight line: curves that
    // stand in for linear key lists must give their values, not Hermite's rounding of them.
    const float slope = (b.value - a.value) / dt;
    // The exact comparison works because Slope computes its tangents with the same expression from
    // the same keys.
    if (a.outTangent == slope && b.inTangent == slope) return a.value + (b.value - a.value) * s;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are per unit of time while s runs from 0 to 1, hence the factor dt. At s = 0.5 the
    // weights are 0.5, 0.125, 0.5 and -0.125.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

// Works in two passes, because a missing outgoing tangent needs the key that follows. The flags
// tell a tangent written as 0 from one left out.
void FromField(const data::Field& field, AnimationCurve& out) {
    struct Read {
        Keyframe key;
        bool hasIn = false;
        bool hasOut = false;
    };
    std::vector<Read> read;
    float last = 0;
    for (const data::Field& item : field.Elements()) {
        Read r;
        if (item.IsArray()) {
            const std::size_t n = item.Size();
            if (n != 2 && n != 4) item.Fail("a key is [time, value] or [time, value, inTangent, outTangent]");
            r.key.time = item[0].AsFloat();
            r.key.value = item[1].AsFloat();
            if (n == 4) {
                r.key.inTangent = item[2].AsFloat();
                r.key.outTangent = item[3].AsFloat();
                r.hasIn = r.hasOut = true;
            }
        } else {
            item.RejectUnknown({"time", "value", "inTangent", "outTangent"});
            r.key.time = item.Get<float>("time");
            r.key.value = item.Get<float>("value");
            if (auto in = item.Find("inTangent")) {
                r.key.inTangent = in->AsFloat();
                r.hasIn = true;
            }
            if (auto o = item.Find("outTangent")) {
                r.key.outTangent = o->AsFloat();
                r.hasOut = true;
            }
        }
        // Equal times pass, which allows steps. The first key is not compared, so it may have a
        // negative time.
        if (!read.empty() && r.key.time < last) item.Fail("keys must be in time order");
        last = r.key.time;
        read.push_back(r);
    }
    std::vector<Keyframe> keys;
    keys.reserve(read.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        Keyframe k = read[i].key;
        // For [[0, 0], [0.5, 0.1], [1, 0]] the middle key gets 0.2 in and -0.2 out. The outer
        // sides of the first and last keys get 0.
        if (!read[i].hasIn) k.inTangent = i > 0 ? Slope(read[i - 1].key, k) : 0.0f;
        if (!read[i].hasOut) k.outTangent = i + 1 < read.size() ? Slope(k, read[i + 1].key) : 0.0f;
        keys.push_back(k);
    }
    out = AnimationCurve(std::move(keys));
}

}  // namespace engine::animation
