/*
 * Checks how animator controllers are read from JSON, first from text in memory and then from
 * files through AnimatorControllerLibrary. The in-memory tests go through Read, whose clip
 * callback refuses clip files, so their clips are written inside the state. The library tests
 * write real files into a temporary directory and look at sharing and at which file an error
 * blames. Failures are expected as DataError, compared by file, JSON pointer and part of the
 * problem text. Behaviour types must be registered before a controller that names them is read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_controller_library.h"
#include "engine/animation/string_hash.h"
#include "engine/data/data_error.h"
#include "engine/data/document.h"
#include "support/temp_dir.h"

using namespace engine;
using namespace engine::animation;

namespace {

// A behaviour type that overrides only the reading of its fields, so the tests can see errors from
// inside a behaviour's own record.
class Counted : public StateBehaviour {
public:
    void FromRecord(const data::Field& fields) override {
        // A behaviour entry may leave out "fields", as the first Counted in ReadsWhatItIsGiven
        // does; there is then nothing to check.
        if (!fields.Valid()) return;
        fields.RejectUnknown({"weight"});
        // The value is dropped because only the check matters: a weight of -1 must fail with a
        // pointer that ends in /fields/weight.
        fields.Get<std::int32_t>("weight", data::NonNegative<std::int32_t>());
    }
};

// Parses under a fixed file name, which the tests expect back in File() and in the controller's
// Name(). The behaviours must outlive the call only, as the controller is returned by value.
AnimatorController Read(const std::string& json, const StateBehaviourRegistry& behaviours) {
    const data::Document doc = data::Document::Parse(json, "animations/c.json");
    return AnimatorController::FromRecord(doc.Root(), behaviours, [](const data::Field& f) -> std::shared_ptr<const AnimationClip> {
        // Fail throws, so the lambda needs no return value. The error carries the pointer of the
        // field that named the clip, here /states/0/clip.
        f.Fail("no clip files here");
    });
}

// A controller with one thing wrong names the file, the pointer and the problem.
TEST(AnimatorController, EachBrokenFieldIsNamedByItsPointer) {
    StateBehaviourRegistry behaviours;
    // Counted is the one type known here, which is why the case that names "Listener" must fail at
    // its type field.
    behaviours.Register<Counted>("Counted");
    // One parameter of each type, since the rules for a condition depend on it: a trigger takes no
    // value, a bool compared with Equals requires one, and an int needs a mode.
    const std::string params = R"("parameters": [{"name": "go", "type": "Trigger"}, {"name": "n", "type": "Int"},
                                                 {"name": "f", "type": "Float"}, {"name": "b", "type": "Bool"}])";
    auto states = [](const std::string& body) { return R"("states": [)" + body + "]"; };
    struct Case {
        std::string json;
        std::string pointer;
        std::string problem;  // a part of it
    };
    // Each entry is wrong in one place, so the expected pointer is unambiguous. Some values are
    // wrong only where they stand: an event at 1.5 is refused because its clip is 1 long, and
    // canTransitionToSelf is refused on a state's own transition although anyStateTransitions
    // accept it.
    const std::vector<Case> cases = {
        {"{" + states(R"({"name": "A"})") + R"(, "speed": 2})", "/speed", ""},
        {"{" + states("") + "}", "/states", "at least one state"},
        {"{" + states(R"({"name": "A"}, {"name": "A"})") + "}", "/states/1/name", "named twice"},
        {"{" + states(R"({"name": "A"})") + R"(, "defaultState": "B"})", "/defaultState", "no state is named 'B'"},
        {R"({"parameters": [{"name": "x", "type": "Colour"}], )" + states(R"({"name": "A"})") + "}",
         "/parameters/0/type", "Colour"},
        {R"({"parameters": [{"name": "x", "type": "Trigger", "default": true}], )" + states(R"({"name": "A"})") + "}",
         "/parameters/0/default", "trigger has no default"},
        {"{" + params + ", " + states(R"({"name": "A", "transitions": [{"to": "Z", "conditions": [{"parameter": "go"}]}]})") + "}",
         "/states/0/transitions/0/to", "no state is named 'Z'"},
        {"{" + params + ", " + states(R"({"name": "A", "transitions": [{"to": "A"}]})") + "}", "/states/0/transitions/0",
         "conditions or an exit time"},
        {"{" + params + ", " + states(R"({"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "gone"}]}]})") + "}",
         "/states/0/transitions/0/conditions/0/parameter", "no parameter is named 'gone'"},
        {"{" + params + ", " + states(R"({"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "n"}]}]})") + "}",
         "/states/0/transitions/0/conditions/0/mode", "int condition"},
        {"{" + params + ", " + states(R"({"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "f", "mode": "Equals", "value": 1}]}]})") + "}",
         "/states/0/transitions/0/conditions/0/mode", "float condition"},
        {"{" + params + ", " + states(R"({"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "go", "value": 1}]}]})") + "}",
         "/states/0/transitions/0/conditions/0/value", "no value"},
        {"{" + params + ", " + states(R"({"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "b", "mode": "Equals"}]}]})") + "}",
         "/states/0/transitions/0/conditions/0/value", "required"},
        {"{" + params + ", " + states(R"({"name": "A", "transitions": [{"to": "A", "exitTime": 1, "canTransitionToSelf": true}]})") + "}",
         "/states/0/transitions/0/canTransitionToSelf", ""},
        {"{" + params + ", " + states(R"({"name": "A", "speedParameter": "n"})") + "}", "/states/0/speedParameter", "Float"},
        {"{" + states(R"({"name": "A", "behaviours": [{"type": "Listener"}]})") + "}", "/states/0/behaviours/0/type",
         "no state behaviour type is named 'Listener'"},
        {"{" + states(R"({"name": "A", "behaviours": [{"type": "Counted", "fields": {"weight": -1}}]})") + "}",
         "/states/0/behaviours/0/fields/weight", ""},
        {"{" + states(R"({"name": "A", "clip": {"length": 0}})") + "}", "/states/0/clip/length", ""},
        {"{" + states(R"({"name": "A", "clip": {"length": 1, "tracks": [{"path": "Body", "property": "Glow", "keys": [[0, 1]]}]}})") + "}",
         "/states/0/clip/tracks/0/property", "Glow"},
        {"{" + states(R"({"name": "A", "clip": {"length": 1, "tracks": [{"path": "Body", "property": "Alpha", "keys": []}]}})") + "}",
         "/states/0/clip/tracks/0/keys", "at least one key"},
        {"{" + states(R"({"name": "A", "clip": {"length": 1, "events": [{"time": 1.5, "handler": "H"}]}})") + "}",
         "/states/0/clip/events/0/time", ""},
        {"{" + states(R"({"name": "A", "clip": {"length": 1, "events": [{"time": 0.5, "handler": ""}]}})") + "}",
         "/states/0/clip/events/0/handler", "handler name"},
        {"{" + states(R"({"name": "A", "clip": "animations/clips/a.json"})") + "}", "/states/0/clip", "no clip files here"},
    };
    // One loop serves all cases, so a case that is read without an error is reported with its JSON
    // and the next one still runs.
    for (const auto& c : cases) {
        try {
            Read(c.json, behaviours);
            // Reached only when Read returned normally, which means the broken field was accepted.
            ADD_FAILURE() << c.json << " was read";
        } catch (const data::DataError& e) {
            EXPECT_EQ(e.File(), "animations/c.json") << e.what();
            EXPECT_EQ(e.Pointer(), c.pointer) << e.what();
            EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.what();
        }
    }
}

TEST(AnimatorController, ReadsWhatItIsGiven) {
    StateBehaviourRegistry behaviours;
    behaviours.Register<Counted>("Counted");
    // The file puts things out of order on purpose of the checks below: the default state is the
    // second one, and the event at 0.4 stands before the one at 0.1.
    const AnimatorController c = Read(R"({
      "parameters": [{"name": "n", "type": "Int", "default": 3}, {"name": "b", "type": "Bool", "default": true},
                     {"name": "f", "type": "Float", "default": 0.5}],
      "defaultState": "B",
      "states": [{"name": "A"},
                 {"name": "B", "speed": 2, "speedParameter": "f",
                  "clip": {"length": 0.5, "loop": true,
                           "events": [{"time": 0.4, "handler": "H", "int": 2}, {"time": 0.1, "handler": "H", "float": 1.5, "string": "s"}]},
                  "behaviours": [{"type": "Counted"}, {"type": "Counted", "fields": {"weight": 2}}],
                  "transitions": [{"to": "A", "exitTime": 0.75, "conditions": [{"parameter": "n", "mode": "Greater", "value": 2}]}]}],
      "anyStateTransitions": [{"to": "B", "canTransitionToSelf": true, "conditions": [{"parameter": "b", "mode": "IfNot"}]}]})",
                                      behaviours);
    EXPECT_EQ(c.Name(), "animations/c.json");
    ASSERT_EQ(c.Parameters().size(), 3u);
    EXPECT_EQ(c.Parameters()[0].defaultInt, 3);
    EXPECT_TRUE(c.Parameters()[1].defaultBool);
    EXPECT_EQ(c.Parameters()[2].defaultFloat, 0.5f);
    // Stored as an index into the states, not as a name: "B" is the second, so 1.
    EXPECT_EQ(c.DefaultState(), 1u);
    const AnimatorState& b = c.States()[1];
    EXPECT_EQ(b.nameHash, StringToHash("B"));
    EXPECT_EQ(b.speed, 2);
    // Also an index, into the parameter list: "f" is the third parameter, so 2.
    EXPECT_EQ(b.speedParameter, 2u);
    ASSERT_TRUE(b.clip);
    EXPECT_TRUE(b.clip->loop);
    // Events come sorted by time.
    ASSERT_EQ(b.clip->events.size(), 2u);
    // This is the event at 0.1, second in the file and first after sorting.
    EXPECT_EQ(b.clip->events[0].stringParameter, "s");
    EXPECT_EQ(b.clip->events[0].floatParameter, 1.5f);
    EXPECT_EQ(b.clip->events[1].intParameter, 2);
    EXPECT_EQ(b.clip->events[1].handlerHash, StringToHash("H"));
    EXPECT_EQ(b.behaviours.size(), 2u);
    ASSERT_EQ(b.transitions.size(), 1u);
    EXPECT_TRUE(b.transitions[0].hasExitTime);
    EXPECT_EQ(b.transitions[0].exitTime, 0.75f);
    EXPECT_EQ(b.transitions[0].conditions[0].mode, ConditionMode::Greater);
    EXPECT_TRUE(c.AnyStateTransitions()[0].canTransitionToSelf);
    EXPECT_FALSE(c.States()[0].clip);
    EXPECT_EQ(c.States()[0].Length(), 1.0f);  // a state without a clip holds still for a second
}

TEST(StringToHash, IsFnv1aOf32BitsAndKnownAtCompileTime) {
    // Checked by the compiler, so a change to the hash breaks the build before any test runs. It
    // also proves the function can be used in constant expressions.
    static_assert(StringToHash("") == 2166136261u);
    static_assert(StringToHash("a") == 0xe40c292cu);
    static_assert(StringToHash("foobar") == 0xbf9cf968u);
    // Case counts, so a name in code must be spelled exactly as it is in the controller file.
    EXPECT_NE(StringToHash("ability"), StringToHash("Ability"));
}

// Gives each test its own directory to act as the data root, plus helpers to fill it and to catch
// the error of a failed read.
class Library : public ::testing::Test {
protected:
    void Write(const std::string& reference, const std::string& text) {
        const auto path = dir.Path() / reference;
        // A reference may lie several folders deep, and an ofstream does not create missing
        // folders.
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the library reads it.
        std::ofstream(path) << text;
    }
    // Runs the callable and hands back the DataError it throws, so that a test can look at its
    // parts. Exceptions of other types pass through and fail the test.
    template <class F>
    data::DataError Fails(F&& f) {
        try {
            f();
        } catch (const data::DataError& e) {
            return e;
        }
        ADD_FAILURE() << "no error";
        // ADD_FAILURE only records the failure, and the function still has to return something;
        // the checks on this blank error then fail as well.
        return data::DataError("", "", "");
    }
    test_support::TempDir dir;
};

TEST_F(Library, ReadsEachFileOnceAndSharesIt) {
    Write("animations/clips/a.json", R"({"length": 0.5})");
    Write("animations/c.json", R"({"states": [{"name": "A", "clip": "animations/clips/a.json"},
                                              {"name": "B", "clip": "animations/clips/a.json"}]})");
    AnimatorControllerLibrary library(dir.Path());
    const auto c = library.Controller("animations/c.json");
    // Shared pointers compare by address, so this holds only if the second call returns the same
    // object instead of reading the file again.
    EXPECT_EQ(library.Controller("animations/c.json"), c);
    EXPECT_EQ(c->States()[0].clip, c->States()[1].clip);
    // The library hands out the very clip that its controllers hold, whichever way it is asked
    // for.
    EXPECT_EQ(c->States()[0].clip, library.Clip("animations/clips/a.json"));
    EXPECT_EQ(c->States()[0].clip->name, "animations/clips/a.json");
}

TEST_F(Library, AMissingClipIsTheControllersFaultABrokenOneNamesItsOwnFile) {
    Write("animations/c.json", R"({"states": [{"name": "A", "clip": "animations/clips/gone.json"}]})");
    Write("animations/d.json", R"({"states": [{"name": "A", "clip": "animations/clips/bad.json"}]})");
    Write("animations/e.json", R"({"states": [{"name": "A", "clip": "../outside.json"}]})");
    // The file exists and parses as JSON; only the type of "loop" is wrong, so the error must
    // point into this file and not at the controller.
    Write("animations/clips/bad.json", R"({"length": 1, "loop": "yes"})");
    AnimatorControllerLibrary library(dir.Path());
    // The clip file does not exist and so cannot be blamed; the error points at the field that
    // named it.
    const auto missing = Fails([&] { library.Controller("animations/c.json"); });
    EXPECT_EQ(missing.File(), "animations/c.json");
    EXPECT_EQ(missing.Pointer(), "/states/0/clip");
    const auto broken = Fails([&] { library.Controller("animations/d.json"); });
    EXPECT_EQ(broken.File(), "animations/clips/bad.json");
    EXPECT_EQ(broken.Pointer(), "/loop");
    // A reference that climbs out of the data directory is reported at the field that holds it,
    // like a missing clip.
    const auto outside = Fails([&] { library.Controller("animations/e.json"); });
    EXPECT_EQ(outside.Pointer(), "/states/0/clip");
    // With no referring file, the error carries the requested reference itself; the absolute path
    // below ends the same way.
    EXPECT_EQ(Fails([&] { library.Controller("animations/none.json"); }).File(), "animations/none.json");
    EXPECT_EQ(Fails([&] { library.Controller("/etc/passwd"); }).File(), "/etc/passwd");
}

}  // namespace
