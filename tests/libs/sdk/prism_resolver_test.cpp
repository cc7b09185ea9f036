#include "libs/sdk/prism_resolver.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/data/document.h"
#include "libs/sdk/prism_checks.h"

using namespace orvane_sdk;
using nlohmann::ordered_json;

namespace {

// Two parameters; "delay" has a value for each of two conditions, which both fit a Samsung on an
// app older than 1.10 (condition 2 comes first: priority 1). "title" has one for players in Recife.
ordered_json Document(ordered_json experiments) {
    ordered_json d = ordered_json::parse(R"({
      "remote_config": {
        "parameters": [
          {"id": 1, "key": "delay", "value": 30, "description": "",
           "conditions": [{"value": 40, "condition_id": 1}, {"value": 50, "condition_id": 2}]},
          {"id": 2, "key": "title", "value": "A", "description": "", "conditions": [{"value": "C", "condition_id": 3}]}
        ],
        "conditions": [
          {"id": 1, "name": "samsung", "priority": 2, "performed_events": [],
           "segments": [{"id": 1, "type": "string", "value": ["SAM"], "option": "device_vendor", "condition": "contains"}]},
          {"id": 2, "name": "old app", "priority": 1, "performed_events": [],
           "segments": [{"id": 2, "type": "version", "value": ["1.10"], "option": "app_version", "condition": "<"}]},
          {"id": 3, "name": "city", "priority": 0, "performed_events": [],
           "segments": [{"id": 3, "type": "string", "value": ["recife"], "option": "geo_city", "condition": "="}]}
        ]
      }
    })");
    d["experiments"] = std::move(experiments);
    return d;
}

ordered_json Experiment(int id, float percentage, ordered_json variants, const char* status = "running",
                        bool newUsersOnly = false) {
    return {{"id", id},          {"name", "e"},
            {"description", ""}, {"status", status},
            {"new_users_only", newUsersOnly}, {"percentage", percentage},
            {"variants", std::move(variants)}, {"segments", ordered_json::array()},
            {"performed_events", ordered_json::array()}};
}

ordered_json Variant(int id, ordered_json percentage, const char* key, ordered_json value, bool useDefault = false) {
    return {{"id", id},
            {"name", "v"},
            {"percentage", std::move(percentage)},
            {"parameters", ordered_json::array({{{"key", key}, {"value", std::move(value)}, {"use_default_value", useDefault}}})}};
}

ConfigDocument Read(const ordered_json& document) {
    return ConfigDocument::FromRecord(engine::data::Document::Parse(document.dump(), "config").Root());
}

// A Samsung on app 1.9.3 whose geo lookup failed (geo_city present with no value).
PlayerFacts Player() {
    PlayerFacts f;
    f.properties["device_vendor"] = ordered_json("samsung");
    f.properties["app_version"] = ordered_json("1.9.3");
    f.properties["geo_city"] = std::nullopt;
    return f;
}

std::string Selected(const Resolution& r, const std::string& key) {
    for (const auto& p : r.parameters)
        if (p.Key == key) return p.SelectedVariant().Value().dump();
    return "<none>";
}

}  // namespace

TEST(PrismResolver, ConditionsAndExperimentsResolveAsTheTableSays) {
    struct Case {
        const char* name;
        ordered_json experiments;
        VariantMap prior;
        std::map<int, bool> skipped;
        bool firstLaunch;
        std::vector<float> draws;  // variant draw in [0, 100], then the entry roll in [0, 1)
        const char* delay;
        const char* title;
        VariantMap assigned;
        std::vector<int> excluded;
    } cases[] = {
        {"the lowest priority that fits wins; the valueless city fits no comparison",
         ordered_json::array(), {}, {}, true, {}, "50", "\"A\"", {}, {}},
        {"an experiment overrides the conditions",
         ordered_json::array({Experiment(7, 100, ordered_json::array({Variant(70, 100, "delay", 45)}))}), {}, {}, true,
         {50, 0.99999994f}, "45", "\"A\"", {{7, 70}}, {}},
        {"0 % never assigns and excludes",
         ordered_json::array({Experiment(7, 0, ordered_json::array({Variant(70, 100, "delay", 45)}))}), {}, {}, true,
         {50, 0.0f}, "50", "\"A\"", {}, {7}},
        {"a roll at the share's edge is out", ordered_json::array({Experiment(7, 50, ordered_json::array({Variant(70, 100, "delay", 45)}))}),
         {}, {}, true, {50, 0.5f}, "50", "\"A\"", {}, {7}},
        {"30 and null: a draw of exactly 30 picks the first",
         ordered_json::array({Experiment(7, 100, ordered_json::array({Variant(70, 30, "delay", 1), Variant(71, nullptr, "delay", 2)}))}),
         {}, {}, true, {30, 0.1f}, "1", "\"A\"", {{7, 70}}, {}},
        {"30 and null: above 30 picks the null one (70)",
         ordered_json::array({Experiment(7, 100, ordered_json::array({Variant(70, 30, "delay", 1), Variant(71, nullptr, "delay", 2)}))}),
         {}, {}, true, {30.5f, 0.1f}, "2", "\"A\"", {{7, 71}}, {}},
        {"20/20/20 and a draw of 90: the last",
         ordered_json::array({Experiment(7, 100, ordered_json::array({Variant(70, 20, "delay", 1), Variant(71, 20, "delay", 2),
                                                                     Variant(72, 20, "delay", 3)}))}),
         {}, {}, true, {90, 0.1f}, "3", "\"A\"", {{7, 72}}, {}},
        {"use_default_value selects the default over conditions",
         ordered_json::array({Experiment(7, 100, ordered_json::array({Variant(70, 100, "delay", 99, true)}))}), {}, {}, true,
         {1, 0.1f}, "30", "\"A\"", {{7, 70}}, {}},
        {"new users only: not assigned on a later launch",
         ordered_json::array({Experiment(7, 100, ordered_json::array({Variant(70, 100, "delay", 45)}), "running", true)}), {}, {},
         false, {}, "50", "\"A\"", {}, {}},
        {"new users only: an earlier assignment stays applied, no draws",
         ordered_json::array({Experiment(7, 100, ordered_json::array({Variant(70, 100, "delay", 45)}), "running", true)}),
         {{7, 70}}, {}, false, {}, "45", "\"A\"", {}, {}},
        {"an earlier assignment of a collecting experiment still applies",
         ordered_json::array({Experiment(7, 100, ordered_json::array({Variant(70, 100, "delay", 45)}), "collecting")}),
         {{7, 70}}, {}, false, {}, "45", "\"A\"", {}, {}},
        {"a collecting experiment assigns nobody new",
         ordered_json::array({Experiment(7, 100, ordered_json::array({Variant(70, 100, "delay", 45)}), "collecting")}), {}, {}, true,
         {}, "50", "\"A\"", {}, {}},
        {"a skipped experiment drops its assignment",
         ordered_json::array({Experiment(7, 100, ordered_json::array({Variant(70, 100, "delay", 45)}), "skipped")}), {{7, 70}},
         {}, true, {}, "50", "\"A\"", {}, {}},
        {"an assigned variant that is gone passes the experiment over",
         ordered_json::array({Experiment(7, 100, ordered_json::array({Variant(71, 100, "delay", 45)}))}), {{7, 70}}, {}, true, {},
         "50", "\"A\"", {}, {}},
        {"an excluded player stays out", ordered_json::array({Experiment(7, 100, ordered_json::array({Variant(70, 100, "delay", 45)}))}),
         {}, {{7, true}}, true, {}, "50", "\"A\"", {}, {}},
        {"a variant-less experiment stores nothing and draws nothing",
         ordered_json::array({Experiment(7, 100, ordered_json::array())}), {}, {}, true, {}, "50", "\"A\"", {}, {}},
        {"a claimed key keeps the later experiment out, not excluded",
         ordered_json::array({Experiment(7, 100, ordered_json::array({Variant(70, 100, "delay", 45)})),
                              Experiment(8, 100, ordered_json::array({Variant(80, 100, "delay", 46)}))}),
         {}, {}, true, {50, 0.1f, 50}, "45", "\"A\"", {{7, 70}}, {}},
        {"a later experiment on another key still applies",
         ordered_json::array({Experiment(7, 100, ordered_json::array({Variant(70, 100, "delay", 45)})),
                              Experiment(8, 100, ordered_json::array({Variant(80, 100, "title", "B")}))}),
         {}, {}, true, {50, 0.1f, 50, 0.1f}, "45", "\"B\"", {{7, 70}, {8, 80}}, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ConfigDocument document = Read(Document(c.experiments));
        engine::random::ScriptedRandom random;
        for (float d : c.draws) random.PushFloat(d);
        const Resolution r = ResolvePrism(document, Player(), {c.prior, c.skipped, c.firstLaunch}, random);
        EXPECT_EQ(Selected(r, "delay"), c.delay);
        EXPECT_EQ(Selected(r, "title"), c.title);
        EXPECT_EQ(r.newAssignments, c.assigned);
        EXPECT_EQ(r.newExclusions, c.excluded);
        EXPECT_EQ(random.FloatDraws(), static_cast<int>(c.draws.size())) << "every scripted draw, and no more";
    }
}

TEST(PrismChecks, SegmentsFitByTypeAndOperator) {
    PlayerFacts facts = Player();
    facts.properties["level"] = ordered_json(12);
    facts.properties["level_text"] = ordered_json("12");
    facts.properties["odd"] = ordered_json::object();
    facts.counters["spin_"] = 5;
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
        {"numeric", "level", ">", {"many"}, false},   // a value that is no number
        {"numeric", "device_vendor", ">", {1}, false}, // a property that is no number
        {"numeric", "odd", "=", {1}, false},
        {"date", "level", "=", {12}, false},           // an unknown type
        {"string", "geo_city", "=", {"recife"}, false},  // present with no value
        {"string", "geo_city", "set", ordered_json::array(), true},
        {"string", "geo_country", "not_set", ordered_json::array(), true},
        {"string", "device_vendor", "not_set", ordered_json::array(), false},
        {"string", "missing", "=", {"x"}, false},
        {"string", "missing", "!=", {"x"}, false},  // a missing property fits no comparison
    };
    for (const auto& c : cases) {
        SegmentRecord s;
        s.type = c.type;
        s.option = c.option;
        s.condition = c.condition;
        for (const auto& v : c.values) s.values.push_back(v);
        EXPECT_EQ(SegmentFits(s, facts), c.fits) << c.type << " " << c.option << " " << c.condition << " " << c.values.dump();
    }

    struct EventCase {
        const char* name;
        const char* condition;
        int count;
        bool fits;
    } events[] = {
        {"spin_", ">=", 5, true}, {"spin_", ">", 5, false}, {"spin_", "=", 5, true}, {"spin_", "not_set", 0, false},
        {"boss_", "not_set", 0, true}, {"boss_", "<", 1, false}, {"spin_", "", 5, false},
    };
    for (const auto& e : events) {
        PerformedEventRecord r{0, e.name, e.count, e.condition};
        EXPECT_EQ(PerformedEventFits(r, facts), e.fits) << e.name << " " << e.condition << " " << e.count;
    }
    EXPECT_TRUE(RequirementsFit({}, facts)) << "no segments and no events fit everyone";
}

TEST(PrismChecks, VersionsParseInOnePassEvenOnLongInput) {
    struct Case {
        const char* text;
        std::array<std::uint64_t, 3> version;
    } cases[] = {
        {"1.10", {1, 10, 0}}, {"v2.3.4.5", {2, 3, 4}}, {"no digits", {0, 0, 0}}, {"", {0, 0, 0}},
        {"7.", {7, 0, 0}},    {"1..2", {1, 0, 0}},     {"build 12 (3.4)", {12, 0, 0}},
        {"99999999999999999999999.1", {UINT64_MAX, 1, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseVersion(c.text), c.version) << c.text;
    // A pattern engine that recurses would overflow the stack here.
    const std::string huge(2'000'000, '1');
    EXPECT_EQ(ParseVersion(huge)[0], UINT64_MAX);
    std::string dotted;
    for (int i = 0; i < 200'000; ++i) dotted += "1.";
    EXPECT_EQ(ParseVersion(dotted), (std::array<std::uint64_t, 3>{1, 1, 1}));
}

TEST(PrismDocument, ABrokenDocumentNamesTheJsonPointer) {
    auto withStatus = [](const char* status) {
        return Document(ordered_json::array({Experiment(7, 100, ordered_json::array({Variant(70, 100, "delay", 1)})),
                                             Experiment(8, 100, ordered_json::array(), status)}));
    };
    struct Case {
        const char* name;
        ordered_json document;
        const char* message;
    } cases[] = {
        {"unknown status", withStatus("paused"), "/experiments/1/status"},
        {"status is case-sensitive", withStatus("Running"), "/experiments/1/status"},
        {"missing key", [&] { auto d = withStatus("running"); d["remote_config"]["parameters"][0].erase("key"); return d; }(),
         "/remote_config/parameters/0/key"},
        {"wrong type", [&] { auto d = withStatus("running"); d["remote_config"]["conditions"][1]["priority"] = "1"; return d; }(),
         "/remote_config/conditions/1/priority"},
        {"duplicate key", [&] { auto d = withStatus("running"); d["remote_config"]["parameters"][1]["key"] = "delay"; return d; }(),
         "/remote_config/parameters/1/key"},
        {"duplicate condition in a parameter",
         [&] { auto d = withStatus("running"); d["remote_config"]["parameters"][0]["conditions"][1]["condition_id"] = 1; return d; }(),
         "/remote_config/parameters/0/conditions/1/condition_id"},
        {"percentage above 100", [&] { auto d = withStatus("running"); d["experiments"][0]["percentage"] = 101; return d; }(),
         "/experiments/0/percentage"},
        {"no experiments", [&] { auto d = withStatus("running"); d.erase("experiments"); return d; }(), "/experiments"},
    };
    for (const auto& c : cases) {
        try {
            Read(c.document);
            ADD_FAILURE() << c.name << ": read";
        } catch (const engine::data::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
    // A null variant share reads as 0.
    const ConfigDocument good = Read(Document(ordered_json::array(
        {Experiment(7, 100, ordered_json::array({Variant(70, nullptr, "delay", 1)}))})));
    EXPECT_EQ(good.experiments[0].variants[0].percentage, 0.0f);
}

namespace {

std::filesystem::path Fixture(const char* name) {
    return std::filesystem::path(REELBOUND_TEST_DATA_DIR) / ".." / "fixtures" / "sdk" / name;
}

ConfigDocument ReadFixture(const char* name) {
    return ConfigDocument::FromRecord(engine::data::Document::Load(Fixture(name), name).Root());
}

}  // namespace

TEST(PrismDocument, TheRealisticDocumentResolvesForABrazilianPhone) {
    const ConfigDocument document = ReadFixture("config_document.json");
    ASSERT_GE(document.parameters.size(), 6u);
    PlayerFacts facts;
    facts.properties["device_type"] = ordered_json("phone");
    facts.properties["device_locale"] = ordered_json("pt");
    facts.properties["device_country"] = ordered_json("BR");
    facts.properties["app_version"] = ordered_json("1.2.3");
    facts.counters["spin_"] = 120;
    const VariantMap none;
    const std::map<int, bool> noneSkipped;

    engine::random::ScriptedRandom random;
    random.PushFloat(75).PushFloat(0.3f);  // experiment 4: the second of two null shares, entered
    Resolution r = ResolvePrism(document, facts, {none, noneSkipped, false}, random);
    EXPECT_EQ(Selected(r, "interDelayAfterRewardInSeconds"), "20") << "the spinners' condition, priority 0";
    EXPECT_EQ(Selected(r, "energyRefillAmount"), "8");
    EXPECT_EQ(Selected(r, "shopBannerText"), "\"Oferta do dia!\"");
    EXPECT_EQ(Selected(r, "bossRageMultiplier"), "1.25");
    EXPECT_EQ(Selected(r, "tutorialSkippable"), "true");
    EXPECT_EQ(Selected(r, "dailyGiftEnabled"), "true");
    EXPECT_EQ(r.newAssignments, (VariantMap{{4, 41}})) << "3 is for new players only; 5 only collects";

    // A newcomer on the first launch: experiment 3 too, its null share taking the first half.
    facts.counters.clear();
    engine::random::ScriptedRandom newcomer;
    newcomer.PushFloat(40).PushFloat(0.49f).PushFloat(25).PushFloat(0.99f);
    r = ResolvePrism(document, facts, {none, noneSkipped, true}, newcomer);
    EXPECT_EQ(r.newAssignments, (VariantMap{{3, 30}, {4, 40}}));
    EXPECT_EQ(Selected(r, "energyRefillAmount"), "8") << "the control variant changes nothing";
    EXPECT_EQ(Selected(r, "shopBannerText"), "\"Welcome!\"") << "use_default_value beats the condition";
    EXPECT_EQ(Selected(r, "interDelayAfterRewardInSeconds"), "30") << "no spins: the condition does not fit";
}

TEST(PrismDocument, EachBrokenCopyNamesItsPlace) {
    struct Case {
        const char* file;
        const char* pointer;
    } cases[] = {
        {"broken_status.json", "/experiments/1/status"},
        {"broken_missing_key.json", "/remote_config/parameters/3/key"},
        {"broken_wrong_type.json", "/remote_config/conditions/2/performed_events/0/count"},
        {"broken_duplicate_key.json", "/remote_config/parameters/4/key"},
        {"broken_truncated.json", "broken_truncated.json"},
    };
    for (const auto& c : cases) {
        try {
            ReadFixture(c.file);
            ADD_FAILURE() << c.file << " was read";
        } catch (const engine::data::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.pointer), std::string::npos) << e.what();
        }
    }
}
