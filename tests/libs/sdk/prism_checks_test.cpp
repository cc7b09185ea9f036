/*
 * Pins down how a player's facts are matched against segments and event counts, and how version
 * text becomes three numbers. The first test builds one set of facts and runs tables of operators
 * through SegmentFits and PerformedEventFits; the second gives ParseVersion ordinary, malformed
 * and very long text. Unusable input is expected to give "does not fit" or zeros rather than an
 * exception.
 */
#include "libs/sdk/prism_checks.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "prism_fixture.h"

using namespace orvane_sdk;
using namespace prism_test;
using nlohmann::ordered_json;

TEST(PrismChecks, SegmentsFitByTypeAndOperator) {
    PlayerFacts facts = Player();
    facts.properties["level"] = ordered_json(12);
    facts.properties["level_text"] = ordered_json("12");
    facts.properties["odd"] = ordered_json::object();
    facts.counters["spin_"] = 5;
    // Text compares without regard to case, so "SAM" is contained in "samsung". One matching value
    // is enough for "=" and "contains", while "!=" and "not_contains" fail on one match: {"apple",
    // "sam"} fails because of "sam".
    struct Case {
        const char* type;
        const char* option;
        const char* condition;
        ordered_json values;
        bool fits;
    } cases[] = {
        {"string", "device_vendor", "contains", {"SAM"}, true},
        {"string", "device_vendor", "not_contains", {"apple", "sam"}, false},
        {"string", "device_vendor", "=", {"x", "SAMSUNG"}, true},
        {"string", "device_vendor", "!=", {"x", "SAMSUNG"}, false},
        {"string", "device_vendor", "~", {"samsung"}, false},
        {"string", "device_vendor", "", {"samsung"}, false},
        {"string", "device_vendor", "=", ordered_json::array(), false},
        {"version", "app_version", "<", {"1.10"}, true},
        {"version", "app_version", ">=", {"1.9.3-beta"}, true},
        {"version", "app_version", "=", {"1.9"}, false},
        {"version", "app_version", "!=", {"1.9", "2"}, true},
        {"numeric", "level", ">", {10}, true},
        {"numeric", "level", "<=", {"11.5"}, false},
        {"numeric", "level_text", "=", {3, 12}, true},
        {"numeric", "level", "!=", {12}, false},
        {"numeric", "level", ">", {"many"}, false},     // a value that is no number
        {"numeric", "device_vendor", ">", {1}, false},  // a property that is no number
        {"numeric", "odd", "=", {1}, false},
        {"date", "level", "=", {12}, false},             // an unknown type
        {"string", "geo_city", "=", {"recife"}, false},  // present with no value
        {"string", "geo_city", "set", ordered_json::array(), true},
        {"string", "geo_country", "not_set", ordered_json::array(), true},
        {"string", "device_vendor", "not_set", ordered_json::array(), false},
        {"string", "missing", "=", {"x"}, false},
        {"string", "missing", "!=", {"x"}, false},  // a missing property fits no comparison
    };
    // Version rows compare number by number: 1.9.3 is below 1.10 because 9 < 10, though as text it
    // would sort after. The "-beta" suffix is ignored, so 1.9.3 passes ">=" 1.9.3-beta.
    for (const auto& c : cases) {
        SegmentRecord s;
        s.type = c.type;
        s.option = c.option;
        s.condition = c.condition;
        for (const auto& v : c.values) s.values.push_back(v);
        EXPECT_EQ(SegmentFits(s, facts), c.fits)
            << c.type << " " << c.option << " " << c.condition << " " << c.values.dump();
    }

    // A name with no counter fits "not_set" but no comparison: "boss_" fails "<" 1 even though an
    // absent count could be taken as 0.
    struct EventCase {
        const char* name;
        const char* condition;
        int count;
        bool fits;
    } events[] = {
        {"spin_", ">=", 5, true},       {"spin_", ">", 5, false},      {"spin_", "=", 5, true},
        {"spin_", "not_set", 0, false}, {"boss_", "not_set", 0, true}, {"boss_", "<", 1, false},
        {"spin_", "", 5, false},
    };
    for (const auto& e : events) {
        // The record takes the count before the condition, the reverse of the table's columns.
        PerformedEventRecord r{0, e.name, e.count, e.condition};
        EXPECT_EQ(PerformedEventFits(r, facts), e.fits) << e.name << " " << e.condition << " " << e.count;
    }
    EXPECT_TRUE(RequirementsFit({}, facts)) << "no segments and no events fit everyone";
}

// Parsing starts at the first digit and goes on only while a dot is directly followed by another
// digit, so "1..2" stops at 1 and "build 12 (3.4)" at 12. Numbers past the third are dropped.
TEST(PrismChecks, VersionsParseInOnePassEvenOnLongInput) {
    struct Case {
        const char* text;
        std::array<std::uint64_t, 3> version;
    } cases[] = {
        {"1.10", {1, 10, 0}},
        {"v2.3.4.5", {2, 3, 4}},
        {"no digits", {0, 0, 0}},
        {"", {0, 0, 0}},
        {"7.", {7, 0, 0}},
        {"1..2", {1, 0, 0}},
        {"build 12 (3.4)", {12, 0, 0}},
        {"99999999999999999999999.1", {UINT64_MAX, 1, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseVersion(c.text), c.version) << c.text;
    // A pattern engine that recurses would overflow the stack here.
    const std::string huge(2'000'000, '1');
    // Two million digits cannot fit 64 bits, so the value stays at the maximum instead of
    // wrapping.
    EXPECT_EQ(ParseVersion(huge)[0], UINT64_MAX);
    std::string dotted;
    for (int i = 0; i < 200'000; ++i) dotted += "1.";
    EXPECT_EQ(ParseVersion(dotted), (std::array<std::uint64_t, 3>{1, 1, 1}));
}
