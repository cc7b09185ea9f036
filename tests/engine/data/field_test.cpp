/*
 * Checks how JSON text becomes a Document and how typed reads through Field pass or fail. Parsing
 * gives a tree, Root() gives its top field, and indexing leads to children that know their file
 * and JSON pointer, so a DataError can say exactly where the problem is. Scalar, range, enum,
 * object and container reads run as one table of cases, each with its full expected message. The
 * remaining tests cover syntax errors, agreement with the JSON library, loading from disk and the
 * lifetime of a field.
 */
#include "engine/data/field.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/document.h"
#include "support/temp_dir.h"

using namespace engine::data;

namespace {

enum class Mood { Calm, Angry };

}  // namespace

// A specialisation must be declared in a namespace enclosing the template, so the unnamed
// namespace is closed around it. It also has to come before the first As<Mood>(), which would
// otherwise instantiate the primary template.
template <>
struct engine::data::EnumTable<Mood> {
    // This text appears in messages, as in "unknown Mood 'angry'".
    static constexpr std::string_view kTypeName = "Mood";
    // The order here is the order of the "known: Calm, Angry" list in the error. Matching is by
    // exact case, so "angry" is refused.
    static constexpr EnumEntry<Mood> kEntries[] = {{Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}};
    static std::span<const EnumEntry<Mood>> Entries() { return kEntries; }
};

namespace {

struct Point {
    int x = 0;
    int y = 0;
};

// This overload is what lets As<Point>() and Get<Point>() read a user type. Elements checks the
// count before anything is indexed, and its second argument is the shape quoted in the error: [1]
// gives "expected [x, y], found 1 values".
void FromField(const Field& f, Point& p) {
    const auto xy = f.Elements(2, "[x, y]");
    p = {xy[0].AsInt<int>(), xy[1].AsInt<int>()};
}

// One document per case: "v" is read as the case says. An empty `error` means the read must pass.
struct Case {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores, as GoogleTest requires.
    const char* name;
    const char* json;
    // Gets the field "v". A passing case puts its own expectations in here, because the test body
    // only checks that nothing is thrown.
    std::function<void(const Field& v)> read;
    const char* error;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ReadCase : public ::testing::TestWithParam<Case> {};

}  // namespace

// Runs once per table row. The document is parsed outside the try block, so a row with malformed
// JSON fails as an unexpected exception and cannot pass for the read error it expects.
TEST_P(ReadCase, PassesOrNamesFilePointerAndProblem) {
    const Case& c = GetParam();
    const Document doc = Document::Parse(c.json, "config/test.json");
    if (std::string(c.error).empty()) {
        EXPECT_NO_THROW(c.read(doc.Root()["v"]));
        return;
    }
    try {
        c.read(doc.Root()["v"]);
        ADD_FAILURE() << "no error for " << c.json;
    } catch (const DataError& e) {
        // Compares the whole message, so a change of wording in the reader means updating the rows
        // below.
        EXPECT_STREQ(e.what(), c.error);
    }
}

// The numbers sit on the edges of the types. 4294967546 is 2^32 + 250, so a silent narrowing to 32
// bits would yield a plausible 250; 9223372036854775808 is 2^63, one above the largest 64-bit
// integer; 1e39 is a fine double but exceeds the largest float, about 3.4e38. 41.0 passes as an
// integer because it has no fraction, while 2.9 is refused and not truncated. In pointers "~"
// becomes "~0" and "/" becomes "~1", so the key "a/b~c" is reported as /v/a~1b~0c.
INSTANTIATE_TEST_SUITE_P(
    Field, ReadCase,
    ::testing::Values(
        // Integers: never narrowed.
        Case{"Int32", R"({"v": 2147483647})", [](const Field& v) { EXPECT_EQ(v.AsInt<std::int32_t>(), 2147483647); }, ""},
        Case{"WholeRealIsAnInteger", R"({"v": 41.0})", [](const Field& v) { EXPECT_EQ(v.AsInt<int>(), 41); }, ""},
        Case{"Int32TooLarge", R"({"v": 1e10})", [](const Field& v) { v.AsInt<std::int32_t>(); },
             "config/test.json: /v: 10000000000 is out of range for a 32-bit integer"},
        Case{"Int32Wraps", R"({"v": 4294967546})", [](const Field& v) { v.AsInt<std::int32_t>(); },
             "config/test.json: /v: 4294967546 is out of range for a 32-bit integer"},
        Case{"Int32TooSmall", R"({"v": -2147483649})", [](const Field& v) { v.AsInt<std::int32_t>(); },
             "config/test.json: /v: -2147483649 is out of range for a 32-bit integer"},
        Case{"Fraction", R"({"v": 2.9})", [](const Field& v) { v.AsInt<std::int32_t>(); },
             "config/test.json: /v: 2.9 is not a whole number"},
        Case{"Unsigned", R"({"v": -1})", [](const Field& v) { v.AsInt<std::uint32_t>(); },
             "config/test.json: /v: -1 is out of range for a 32-bit unsigned integer"},
        Case{"Int64Edge", R"({"v": 9223372036854775808})", [](const Field& v) { v.AsInt<std::int64_t>(); },
             "config/test.json: /v: 9223372036854775808 is out of range for a 64-bit integer"},
        Case{"IntegerFromText", R"({"v": "41"})", [](const Field& v) { v.AsInt<int>(); },
             "config/test.json: /v: expected a whole number, found a string"},
        // Ranges.
        Case{"NonNegative", R"({"v": -1})", [](const Field& v) { v.AsInt<int>(NonNegative<int>()); },
             "config/test.json: /v: must not be negative, found -1"},
        Case{"AtLeast", R"({"v": 0})", [](const Field& v) { v.AsInt<int>(AtLeast(1)); },
             "config/test.json: /v: must be at least 1, found 0"},
        Case{"Above", R"({"v": 0})", [](const Field& v) { v.AsFloat(Above(0.0f)); },
             "config/test.json: /v: must be above 0, found 0"},
        Case{"Between", R"({"v": 1.5})", [](const Field& v) { v.AsFloat(Between(0.0f, 1.0f)); },
             "config/test.json: /v: must be within [0, 1], found 1.5"},
        Case{"AtMost", R"({"v": 7})", [](const Field& v) { v.AsInt<int>(AtMost(6)); },
             "config/test.json: /v: must be at most 6, found 7"},
        Case{"RangeEdgesPass", R"({"v": [0, 1]})",
             [](const Field& v) {
                 // Both ends of Between are inclusive: 0 passes as the lower edge and 1, on the
                 // next line, as the upper.
                 EXPECT_EQ(v[0].AsFloat(Between(0.0f, 1.0f)), 0.0f);
                 EXPECT_EQ(v[1].AsInt<int>(Between(0, 1)), 1);
             },
             ""},
        // Floats: finite as the target.
        Case{"FloatOverflow", R"({"v": 1e39})", [](const Field& v) { v.AsFloat(); },
             "config/test.json: /v: 1e+39 is out of range for a 32-bit float"},
        Case{"DoubleOfBoolean", R"({"v": true})", [](const Field& v) { v.AsDouble(); },
             "config/test.json: /v: expected a number, found true"},
        // Other scalars.
        Case{"StringOfNumber", R"({"v": 5})", [](const Field& v) { v.AsString(); },
             "config/test.json: /v: expected a string, found 5"},
        Case{"BoolOfNull", R"({"v": null})", [](const Field& v) { v.AsBool(); },
             "config/test.json: /v: expected true or false, found null"},
        // Enumerations, by the names of their table only.
        Case{"Enum", R"({"v": "Angry"})", [](const Field& v) { EXPECT_EQ(v.As<Mood>(), Mood::Angry); }, ""},
        Case{"EnumWrongCase", R"({"v": "angry"})", [](const Field& v) { v.As<Mood>(); },
             "config/test.json: /v: unknown Mood 'angry' (known: Calm, Angry)"},
        Case{"EnumByNumber", R"({"v": 1})", [](const Field& v) { v.As<Mood>(); },
             "config/test.json: /v: expected a Mood name, found 1"},
        // Objects: required members, defaults, unknown members.
        Case{"Missing", R"({"v": {}})", [](const Field& v) { v.Get<int>("count"); },
             "config/test.json: /v/count: required field is missing"},
        Case{"Default", R"({"v": {}})", [](const Field& v) { EXPECT_EQ(v.GetOr("count", 3), 3); }, ""},
        Case{"DefaultStillChecked", R"({"v": {"count": -2}})",
             [](const Field& v) { v.GetOr("count", 3, NonNegative<int>()); },
             "config/test.json: /v/count: must not be negative, found -2"},
        Case{"Unknown", R"({"v": {"count": 1, "cuont": 2}})", [](const Field& v) { v.RejectUnknown({"count"}); },
             "config/test.json: /v/cuont: unknown field (known: count)"},
        Case{"MemberOfArray", R"({"v": [1]})", [](const Field& v) { v.Find("x"); },
             "config/test.json: /v: expected an object, found an array"},
        // Containers and user types; pointers escape "~" and "/".
        Case{"Containers", R"({"v": {"list": [1, 2], "map": {"a": true}, "none": null, "p": [3, 4]}})",
             [](const Field& v) {
                 EXPECT_EQ(v.Get<std::vector<int>>("list"), (std::vector<int>{1, 2}));
                 EXPECT_EQ((v.Get<std::map<std::string, bool>>("map")), (std::map<std::string, bool>{{"a", true}}));
                 // A null member reads as an empty optional, whereas null for a plain bool is an
                 // error in the table above.
                 EXPECT_EQ(v.Get<std::optional<int>>("none"), std::nullopt);
                 EXPECT_EQ(v.Get<Point>("p").y, 4);
             },
             ""},
        Case{"ElementOfList", R"({"v": {"list": [1, 2.5]}})", [](const Field& v) { v.Get<std::vector<int>>("list"); },
             "config/test.json: /v/list/1: 2.5 is not a whole number"},
        Case{"UserType", R"({"v": [1]})", [](const Field& v) { v.As<Point>(); },
             "config/test.json: /v: expected [x, y], found 1 values"},
        Case{"EscapedPointer", R"({"v": {"a/b~c": "x"}})", [](const Field& v) { v.Get<int>("a/b~c"); },
             "config/test.json: /v/a~1b~0c: expected a whole number, found a string"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Document, ParseFailuresNameTheFileAndThePlaceBeingRead) {
    struct Bad {
        const char* text;
        const char* start;  // what the message starts with
    };
    // Positions count from 1. In the first text byte 15 is the last digit of 1e999; in the second,
    // column 15 is the brace after the trailing comma, while the pointer still names /a/b, the
    // last member read. The unclosed list reports /2, the index after its two complete elements,
    // and empty text has no pointer at all.
    const Bad cases[] = {
        {R"({"a": [1, 1e999]})", "scenes/x.json: /a/1: not valid JSON at byte 15: number overflow parsing '1e999'"},
        {R"({"a": {"b": 5,}})", "scenes/x.json: /a/b: not valid JSON at line 1, column 15: syntax error"},
        {"", "scenes/x.json: not valid JSON at line 1, column 1: syntax error"},
        {"[1, 2", "scenes/x.json: /2: not valid JSON at line 1, column 6: syntax error"},
    };
    for (const Bad& c : cases) {
        try {
            Document::Parse(c.text, "scenes/x.json");
            ADD_FAILURE() << c.text;
        } catch (const DataError& e) {
            // rfind with position 0 can only match at the very start, which makes this a prefix
            // test. The rest of the message is the JSON library's own wording and is left free.
            EXPECT_EQ(std::string(e.what()).rfind(c.start, 0), 0u) << e.what();
            EXPECT_EQ(e.File(), "scenes/x.json");
        }
    }
}

// The tree matches the JSON library's own parse, value for value and member order included, for
// small objects and for objects large enough to be read through a name index; a name given twice
// keeps its first place and takes the later value.
TEST(Document, ParsesAsTheJsonLibraryDoesAtEverySize) {
    // Builds n members with falling keys and rising values: object(3, tail) gives "k3": 0, "k2":
    // 1, "k1": 2 and then the tail. Each member ends in a comma, so the tail must not be empty or
    // the text is invalid JSON.
    auto object = [](int n, const std::string& tail) {
        std::string text = "{";
        for (int i = 0; i < n; ++i) text += "\"k" + std::to_string(n - i) + "\": " + std::to_string(i) + ", ";
        return text + tail + "}";
    };
    const std::string cases[] = {
        R"({"zeta": 1, "alpha": {"b": [1, {"c": null}, []], "a": "x"}, "zeta": [true, 2.5]})",
        R"([{"a": 1}, [{}, {"b": {"c": -3}}], "s", 18446744073709551615])",
        object(3, R"("k2": "again", "z": {"k1": 1, "k1": 2})"),
        object(40, R"("k7": "again", "k40": {"deep": [{"k1": 1}]}, "new": 1)"),
        object(2000, R"("k1999": "again")"),
        "7",
        "{}",
    };
    for (const std::string& text : cases) {
        const Document doc = Document::Parse(text, "t.json");
        // The ordered variant keeps members as written; the library's default json type sorts its
        // keys and would hide an ordering mistake.
        const auto expected = nlohmann::ordered_json::parse(text);
        EXPECT_EQ(doc.Root().JsonValue(), expected) << text.substr(0, 200);
        // The text comparison also separates 1 from 1.0, which the library's == treats as equal.
        EXPECT_EQ(doc.Root().JsonValue().dump(), expected.dump()) << "member order: " << text.substr(0, 200);
    }
    const Document big = Document::Parse(object(40, R"("k7": "again")"), "t.json");
    // Still 40, because the repeated k7 replaces a value and adds no member.
    EXPECT_EQ(big.Root().MemberCount(), 40u);
    // Keys run down from k40 at index 0, so k7 sits at 40 - 7 = 33. Its first value was the number
    // 33, which the later "again" replaces.
    EXPECT_EQ(big.Root().Keys()[33], "k7");
    EXPECT_EQ(big.Root().Get<std::string>("k7"), "again");
}

TEST(Document, LoadNamesTheFileAndKeepsMembersInFileOrder) {
    test_support::TempDir dir;
    test_support::WriteFile(dir / "order.json", R"({"zeta": 1, "alpha": 2})");
    // The first argument is the path to open, the second the name used in errors, so messages do
    // not depend on the temporary directory.
    const Document doc = Document::Load(dir / "order.json", "config/order.json");
    std::vector<std::string> keys;
    for (const auto& [key, value] : doc.Root().Members()) keys.push_back(key);
    // Sorted keys would put "alpha" first, so this order can only come from the file.
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha"}));
    EXPECT_EQ(doc.Root()["alpha"].Pointer(), "/alpha");

    try {
        Document::Load(dir / "missing.json", "config/missing.json");
        ADD_FAILURE();
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("config/missing.json: cannot open ", 0), 0u) << e.what();
        // The failure concerns the file as a whole, so there is no place inside it to point to.
        EXPECT_EQ(e.Pointer(), "");
    }
    // A file that opens but fails to read (this process's memory file answers the first read
    // with an I/O error) is said so, not parsed as whatever came before the failure.
    try {
        Document::Load("/proc/self/mem", "config/broken.json");
        ADD_FAILURE();
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("config/broken.json: cannot read ", 0), 0u) << e.what();
    }
}

TEST(Field, AFieldOutlivesItsDocumentAndAnAbsentChildKeepsItsPlace) {
    // Declared outside the block so that it is still in use after the document is destroyed. The
    // field must therefore keep the parsed tree alive by itself.
    Field kept;
    {
        const Document doc = Document::Parse(R"({"list": [{"name": "a"}]})", "t.json");
        kept = doc.Root()["list"][0];
    }
    EXPECT_EQ(kept.Get<std::string>("name"), "a");
    // Child does not throw for a missing member. It returns an invalid field that still carries
    // the file and the pointer it would have had, so a later error can name the place.
    const Field absent = kept.Child("colour");
    EXPECT_FALSE(absent.Valid());
    EXPECT_EQ(absent.Pointer(), "/list/0/colour");
    EXPECT_EQ(absent.File(), "t.json");
}
