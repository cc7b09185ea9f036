/*
 * Checks how tuning values are written as JSON numbers and how edits are put back into a file's
 * text. FloatJson turns a float into a number whose printed form is short. PatchJsonText walks a
 * tree of edits alongside the original text and returns a new text in which just the changed
 * scalars differ. An edit that finds no matching place, or a text that does not parse, ends in
 * std::runtime_error.
 */
#include "game/debug/tuning_json.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include <stdexcept>

namespace game::debug {
namespace {

using Json = nlohmann::ordered_json;

// Widening 0.6f straight to double would print 0.6000000238418579, so the float's own shortest
// form has to be used. One third has no short form, and there the test asks that the cast back to
// float gives the same value.
TEST(TuningJson, FloatsAreWrittenAsTheShortestDecimalThatReadsBackTheSame) {
    EXPECT_EQ(FloatJson(0.6f).dump(), "0.6");
    EXPECT_EQ(FloatJson(4.0f).dump(), "4.0");
    EXPECT_EQ(FloatJson(0.15f).dump(), "0.15");
    EXPECT_EQ(static_cast<float>(FloatJson(1.0f / 3.0f).get<double>()), 1.0f / 3.0f);
}

// A designer's file keeps every byte but the values edited; each keeps the look of its number.
TEST(TuningJson, APatchReplacesOnlyTheEditedScalarsInTheFilesOwnLayout) {
    const std::string text = "{\n"
                             "  \"battle\": {\n"
                             "    \"delay\": 4.0,\n"
                             "    \"step\": [\n      0,\n      0,\n      6\n    ]\n"
                             "  },\n"
                             "  \"block\": [\n    {\"multiplier\": 1, \"energy\": 0},\n    {\"multiplier\": 2, \"energy\": 10}\n  ],\n"
                             "  \"matrix\": [[1, 1.5], [2.5, 4]],\n"
                             "  \"auto\": true, \"name\": \"a/b\"\n"
                             "}\n";
    struct Case {
        const char* name;
        Json edits;
        std::string expected;
    };
    // Builds the expected text by swapping the first match of from, which must occur in text:
    // otherwise find gives npos and replace throws.
    auto replaced = [&](std::string_view from, std::string_view to) {
        std::string t = text;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    // Edits are matched by key and by position, and compared by value: 4 equals the file's 4.0, so
    // that text stays. The empty object in the block case holds the first position, so 12 lands in
    // the second item, whose multiplier is left alone.
    const Case cases[] = {
        {"nothing edited", Json::object(), text},
        {"same values, written another way", Json{{"battle", {{"delay", 4}, {"step", {0.0, 0.0, 6.0}}}}}, text},
        {"a float", Json{{"battle", {{"delay", 3.5}}}}, replaced("\"delay\": 4.0", "\"delay\": 3.5")},
        {"a whole float where the file wrote a fraction's form", Json{{"battle", {{"delay", 5.0}}}},
         replaced("\"delay\": 4.0", "\"delay\": 5.0")},
        {"a whole value where the file wrote an integer", Json{{"battle", {{"step", {0.0, 0.0, 7.0}}}}},
         replaced("      6\n", "      7\n")},
        {"an integer in a compact object", Json{{"block", Json::array({Json::object(), {{"energy", 12}}})}},
         replaced("\"energy\": 10}", "\"energy\": 12}")},
        {"a fraction in a matrix", Json{{"matrix", {{1.0, 1.25}}}}, replaced("[1, 1.5]", "[1, 1.25]")},
        {"a flag", Json{{"auto", false}}, replaced("\"auto\": true", "\"auto\": false")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string patched = PatchJsonText(text, c.edits);
        EXPECT_EQ(patched, c.expected);
        EXPECT_TRUE(Json::accept(patched));
    }
}

TEST(TuningJson, AnEditTheFileHasNoPlaceForIsRefused) {
    const std::string text = R"({"a": {"b": 1}, "list": [1, 2]})";
    EXPECT_THROW(PatchJsonText(text, Json{{"a", {{"c", 2}}}}), std::runtime_error);
    // The file's list has two items, so a third has no text to replace; patching does not append.
    EXPECT_THROW(PatchJsonText(text, Json{{"list", {1, 2, 3}}}), std::runtime_error);
    EXPECT_THROW(PatchJsonText("{\"a\": ", Json{{"a", 1}}), std::runtime_error);
    // A text cut off right after an opening bracket, in a buffer that ends there: refused, and
    // nothing past its end is read.
    for (const char open : {'{', '['}) {
        const std::vector<char> cut{open};
        EXPECT_THROW(PatchJsonText(std::string_view(cut.data(), cut.size()), Json{{"a", 1}}), std::runtime_error);
    }
}

}  // namespace
}  // namespace game::debug
