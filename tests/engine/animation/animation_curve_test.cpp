/*
 * Checks AnimationCurve from two sides: curves built in code are evaluated at chosen times, and
 * curves read from JSON are compared with built ones or by their key fields. Parse gives the
 * reading tests one fixed file name, which the test of broken keys then expects back in the
 * DataError. The tests share no state, so each can run alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animation_curve.h"
#include "engine/data/data_error.h"
#include "engine/data/document.h"

using namespace engine;
using namespace engine::animation;

namespace {

struct CurveCase {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

TEST(AnimationCurve, EvaluatesKeysAndHoldsTheEnds) {
    // Both tangents inside the segment are 2. At 0.25 the end value adds 0.15625, the first
    // tangent 2 * 0.140625 and the second 2 * -0.046875, together 0.34375; the straight chord
    // would give 0.25.
    const AnimationCurve withTangents({Keyframe{0, 0, 0, 2}, Keyframe{1, 1, 2, 0}});
    // Outside its keys a curve holds the nearest end value. Ease in-out at 0.1 is 3 * 0.01 - 2 *
    // 0.001 = 0.028, well below the 0.1 of a straight line.
    const std::vector<CurveCase> cases = {
        {"no key", AnimationCurve(), 0.5f, 0},
        {"one key", AnimationCurve({Keyframe{0.3f, 4}}), 9, 4},
        {"constant", AnimationCurve::Constant(0, 1, 3), 0.7f, 3},
        {"linear, middle", AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1},
        {"linear, before the first key", AnimationCurve::Linear(1, 5, 2, 7), -3, 5},
        {"linear, after the last key", AnimationCurve::Linear(1, 5, 2, 7), 30, 7},
        {"ease in-out, middle", AnimationCurve::EaseInOut(0, 0, 1, 10), 0.5f, 5},
        {"ease in-out starts slow", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.1f, 0.028f},
        {"Hermite follows the tangents, not the chord", withTangents, 0.25f, 0.34375f},
        {"piecewise, second segment", AnimationCurve::PiecewiseLinear({{0, 0}, {1, 10}, {3, 0}}), 2, 5},
        {"piecewise, on a key", AnimationCurve::PiecewiseLinear({{0, 0}, {1, 10}, {3, 0}}), 1, 10},
        {"a step: two keys at one time", AnimationCurve::PiecewiseLinear({{0, 0}, {1, 0}, {1, 5}, {2, 5}}), 1.5f, 5},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

TEST(AnimationCurve, KeysStayInTimeOrderWhateverOrderTheyComeIn) {
    AnimationCurve c({Keyframe{2, 20}, Keyframe{0, 0}});
    // AddKey returns the index where the key landed: time 1 goes between 0 and 2, so 1.
    EXPECT_EQ(c.AddKey(Keyframe{1, 10}), 1u);
    EXPECT_EQ(c.Keys()[0].time, 0);
    EXPECT_EQ(c.Keys()[2].time, 2);
    EXPECT_EQ(c.StartTime(), 0);
    EXPECT_EQ(c.EndTime(), 2);
}

AnimationCurve Parse(const std::string& json) {
    return data::Document::Parse(json, "animations/curve.json").Root().As<AnimationCurve>();
}

TEST(AnimationCurve, ReadsTheThreeKeyShapes) {
    // Pairs run straight from key to key, as the particle files have always written them.
    const AnimationCurve pairs = Parse("[[0, 0], [1, 2], [2, 0]]");
    EXPECT_EQ(pairs, AnimationCurve::PiecewiseLinear({{0, 0}, {1, 2}, {2, 0}}));
    EXPECT_FLOAT_EQ(pairs.Evaluate(1.5f), 1);
    // Four numbers are time, value, inTangent and outTangent; with flat tangents the result equals
    // EaseInOut.
    const AnimationCurve quads = Parse("[[0, 0, 0, 0], [1, 1, 0, 0]]");
    EXPECT_EQ(quads, AnimationCurve::EaseInOut(0, 0, 1, 1));
    const AnimationCurve objects = Parse(R"([{"time": 0, "value": 1, "outTangent": 0}, {"time": 2, "value": 3}])");
    EXPECT_EQ(objects.Keys()[0].outTangent, 0);
    // No inTangent is given, so it is derived from the neighbours: (3 - 1) / (2 - 0) = 1.
    EXPECT_EQ(objects.Keys()[1].inTangent, 1);  // straight in: the segment's slope
}

TEST(AnimationCurve, ABrokenKeyNamesItsPlace) {
    struct Case {
        std::string json;
        // Counted from the root of the document: /1 is the second key, /0/1 the value inside the
        // first.
        std::string pointer;
        std::string problem;  // a part of it
    };
    const std::vector<Case> cases = {
        {"[[0, 0], [1]]", "/1", "a key is [time, value] or [time, value, inTangent, outTangent]"},
        {"[[1, 0], [0, 1]]", "/1", "keys must be in time order"},
        {R"([{"time": 0, "valu": 1}])", "/0/valu", ""},
        {R"([[0, "x"]])", "/0/1", ""},
        {R"({"time": 0})", "", "array"},
    };
    for (const auto& c : cases) {
        try {
            Parse(c.json);
            // Does not stop the loop, so the remaining cases still run.
            ADD_FAILURE() << c.json << " was read";
        } catch (const data::DataError& e) {
            EXPECT_EQ(e.File(), "animations/curve.json");
            EXPECT_EQ(e.Pointer(), c.pointer) << e.what();
            EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.what();
        }
    }
}

}  // namespace
