/*
 * Checks the text format of input scripts, in which each line is a JSON object describing a timed
 * step or a frame length. ParseInputScript turns the text into steps sorted by time and a separate
 * list of frames, and FormatScriptStep and FormatScriptFrame write such lines. The tests cover
 * every form of line, the exact place and wording of errors, and the round trip from steps to text
 * and back.
 */
#include "engine/input/input_script.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace engine::input {
namespace {

using Kind = ScriptStep::Kind;

// The text mixes in an empty line, a CRLF ending, leading spaces and a last line without a
// newline, and puts the earliest step last.
TEST(InputScript, ReadsEveryFormOfLine) {
    const InputScript script = ParseInputScript(
        "{\"at_ms\":500,\"key\":\"space\"}\n"
        "\n"
        "{\"at_ms\":900,\"click\":[270,880]}\r\n"
        "{\"at_ms\":1200,\"hold\":[270.5,880],\"ms\":800}\n"
        "  {\"frame_s\":0.016666666666666666}\n"
        "{\"at_ms\":3000,\"quit\":true}\n"
        "{\"at_ms\":100,\"key\":\"shift+tab\"}",
        "play.jsonl");
    // Seven lines give five steps: one is empty and the frame line goes into its own list.
    ASSERT_EQ(script.steps.size(), 5u);
    // In the order they are due; each remembers its line.
    EXPECT_EQ(script.steps[0].kind, Kind::Key);
    EXPECT_EQ(script.steps[0].key, ScriptKey::ShiftTab);
    // The step due at 100 ms stands last in the text but first in the result, and still reports
    // the line it came from.
    EXPECT_EQ(script.steps[0].line, 7);
    EXPECT_EQ(script.steps[1].key, ScriptKey::Space);
    EXPECT_EQ(script.steps[1].atMs, 500);
    EXPECT_EQ(script.steps[2].kind, Kind::Click);
    EXPECT_EQ(script.steps[2].line, 3);
    EXPECT_FLOAT_EQ(script.steps[2].x, 270);
    EXPECT_FLOAT_EQ(script.steps[2].y, 880);
    EXPECT_EQ(script.steps[3].kind, Kind::Hold);
    EXPECT_FLOAT_EQ(script.steps[3].x, 270.5f);
    EXPECT_EQ(script.steps[3].holdMs, 800);
    EXPECT_EQ(script.steps[4].kind, Kind::Quit);
    EXPECT_EQ(script.steps[4].atMs, 3000);
    ASSERT_EQ(script.frames.size(), 1u);
    // Compared exactly: the decimal in the text must give the same double as the division.
    EXPECT_EQ(script.frames[0], 1.0 / 60);
}

// Sorting by time has to be stable, or two keys due at the same moment could swap.
TEST(InputScript, EqualTimesKeepTheirOrderInTheFile) {
    const InputScript script =
        ParseInputScript("{\"at_ms\":10,\"key\":\"escape\"}\n{\"at_ms\":10,\"key\":\"enter\"}\n", "s");
    ASSERT_EQ(script.steps.size(), 2u);
    EXPECT_EQ(script.steps[0].key, ScriptKey::Escape);
    EXPECT_EQ(script.steps[1].key, ScriptKey::Enter);
}

TEST(InputScript, LettersAndDigitsAreKeysInEitherCase) {
    const std::pair<const char*, ScriptKey> cases[] = {
        {"i", ScriptKey::I}, {"I", ScriptKey::I}, {"z", ScriptKey::Z}, {"0", ScriptKey::Digit0}, {"5", ScriptKey::Digit5}};
    for (const auto& [name, key] : cases) {
        const InputScript script = ParseInputScript(std::string("{\"at_ms\":1,\"key\":\"") + name + "\"}", "s");
        ASSERT_EQ(script.steps.size(), 1u) << name;
        EXPECT_EQ(script.steps[0].key, key) << name;
        // Written back in the one spelling a recording uses.
        ScriptStep step{Kind::Key, 1, key};
        // Formats the step and parses it again. The keys are compared, not the texts, because "i"
        // and "I" end up with a single spelling.
        EXPECT_EQ(ParseInputScript(FormatScriptStep(step), "r").steps[0].key, key) << FormatScriptStep(step);
    }
    EXPECT_THROW(ParseInputScript("{\"at_ms\":1,\"key\":\"ii\"}", "s"), InputScriptError);
    // Only single letters are accepted in either case; names of keys must be in lower case.
    EXPECT_THROW(ParseInputScript("{\"at_ms\":1,\"key\":\"SPACE\"}", "s"), InputScriptError);
}

// Each malformed kind is refused naming the file, the line and what is wrong there.
TEST(InputScript, AMalformedLineIsRefusedNamingItsLineAndProblem) {
    // A script line and a piece of text its error message must contain. A part such as /click/1 is
    // the path to the bad value, counted from zero, so it means the second coordinate.
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"{\"at_ms\":500,\"key\":\"space\"", "s.jsonl:2: "},  // not JSON
        {"[500, \"space\"]", "expected an object, found an array"},
        {"{\"key\":\"space\"}", "s.jsonl:2: /at_ms: "},
        {"{\"at_ms\":-1,\"key\":\"space\"}", "s.jsonl:2: /at_ms: "},
        {"{\"at_ms\":2.5,\"key\":\"space\"}", "s.jsonl:2: /at_ms: "},
        {"{\"at_ms\":\"500\",\"key\":\"space\"}", "s.jsonl:2: /at_ms: "},
        {"{\"at_ms\":500}", "expected one of key, click, hold, quit, close or screenshot"},
        {"{\"at_ms\":500,\"key\":\"space\",\"quit\":true}", "expected only one of key, click, hold, quit, close or screenshot"},
        {"{\"at_ms\":500,\"close\":false}", "s.jsonl:2: /close: a close line says true"},
        {"{\"at_ms\":500,\"screenshot\":\"\"}", "s.jsonl:2: /screenshot: expected a file name"},
        {"{\"at_ms\":500,\"screenshot\":3}", "s.jsonl:2: /screenshot: "},
        {"{\"at_ms\":500,\"key\":\"f13\"}", "s.jsonl:2: /key: unknown key 'f13' (known: space, enter, "},
        {"{\"at_ms\":500,\"key\":7}", "s.jsonl:2: /key: "},
        {"{\"at_ms\":500,\"click\":[270]}", "s.jsonl:2: /click: expected [x, y], found 1 values"},
        {"{\"at_ms\":500,\"click\":[270,\"880\"]}", "s.jsonl:2: /click/1: "},
        {"{\"at_ms\":500,\"hold\":[270,880]}", "s.jsonl:2: /ms: "},
        {"{\"at_ms\":500,\"hold\":[270,880],\"ms\":0}", "s.jsonl:2: /ms: "},
        {"{\"at_ms\":500,\"quit\":false}", "s.jsonl:2: /quit: a quit line says true"},
        {"{\"at_ms\":500,\"key\":\"space\",\"ms\":3}", "s.jsonl:2: /ms: "},  // a field of another form
        {"{\"frame_s\":0}", "s.jsonl:2: /frame_s: "},
        {"{\"frame_s\":0.01,\"at_ms\":1}", "s.jsonl:2: /at_ms: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string text = std::string("{\"at_ms\":0,\"key\":\"space\"}\n") + c.line + "\n";
        try {
            ParseInputScript(text, "s.jsonl");
            // Does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const InputScriptError& e) {
            // With a start position of 0, rfind can match only at the beginning, so this checks
            // the prefix.
            EXPECT_EQ(std::string(e.what()).rfind("s.jsonl:2:", 0), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(InputScript, AFileThatCannotBeOpenedIsAnErrorNamingIt) {
    try {
        LoadInputScript("/no/such/script.jsonl");
        ADD_FAILURE() << "opened";
    } catch (const InputScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("/no/such/script.jsonl"), std::string::npos) << e.what();
    }
}

// What a recording writes reads back as the same steps and the same frame lengths, bit for bit.
TEST(InputScript, WrittenLinesReadBackAsTheSameSteps) {
    ScriptStep key{Kind::Key, 500, ScriptKey::Enter};
    // The key plays no part in a click, but the loop below compares it too, so Space has to match
    // what the parser leaves in a step without a key.
    ScriptStep click{Kind::Click, 917, ScriptKey::Space, 270, 880};
    // Position 12, 34, held for 817 ms.
    ScriptStep hold{Kind::Hold, 1200, ScriptKey::Space, 12, 34, 817};
    ScriptStep quit{Kind::Quit, 3001};
    ScriptStep close{Kind::Close, 3002};
    ScriptStep shot{Kind::Screenshot, 3003};
    // The quotes and the backslash in this name must be escaped in the JSON, or the line would not
    // read back.
    shot.file = "shots/a \"b\"\\c.png";
    // The sum is slightly more than 0.3, so a writer that rounds to a few digits would change the
    // value.
    const double frame = 0.1 + 0.2;  // no short decimal
    // Listed by rising time, so the parser's sorting keeps the positions and the steps can be
    // compared index by index.
    const std::vector<ScriptStep> steps{key, click, hold, quit, close, shot};
    std::string text;
    for (const auto& s : steps) text += FormatScriptStep(s) + "\n";
    text += FormatScriptFrame(frame) + "\n";
    // Whole coordinates are written without a decimal point.
    EXPECT_NE(text.find("{\"at_ms\":917,\"click\":[270,880]}"), std::string::npos) << text;
    const InputScript back = ParseInputScript(text, "r");
    // Stops the test on a mismatch, before the loop indexes both lists.
    ASSERT_EQ(back.steps.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const ScriptStep& a = steps[i];
        const ScriptStep& b = back.steps[i];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.atMs, b.atMs);
        EXPECT_EQ(a.key, b.key);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(a.holdMs, b.holdMs);
        EXPECT_EQ(a.file, b.file);
    }
    ASSERT_EQ(back.frames.size(), 1u);
    // Exact equality on purpose: a replay must get the very same frame length.
    EXPECT_EQ(back.frames[0], frame);
}

}  // namespace
}  // namespace engine::input
