// Activation of the experiments client on a large document: 200 parameters, 40 conditions and 20
// experiments. Goals: reading the text and resolving it in 2 ms or less, resolving alone in 150 us
// or less.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/document.h"
#include "engine/random/random.h"
#include "libs/sdk/prism_checks.h"
#include "libs/sdk/prism_document.h"
#include "libs/sdk/prism_resolver.h"

namespace {

using nlohmann::ordered_json;
using namespace orvane_sdk;

// Each parameter has values for three conditions; each condition tests two properties and an
// event count; each experiment has three variants over four keys of its own.
std::string LargeDocument() {
    // Parameters name conditions by id and experiments name parameters by key, so the three loops
    // below have to agree on both. The loop bounds are fixed, so repeated calls return the same
    // text.
    ordered_json parameters = ordered_json::array();
    for (int i = 0; i < 200; ++i) {
        ordered_json conditions = ordered_json::array();
        // The steps 0, 13 and 26 differ modulo 40, so a parameter's three conditions are distinct,
        // and the + 1 puts the ids in 1 to 40, the range given to the conditions below. For i = 39
        // and k = 1, 52 % 40 + 1 is 13.
        for (int k = 0; k < 3; ++k)
            conditions.push_back({{"value", i * 10 + k}, {"condition_id", (i + k * 13) % 40 + 1}});
        parameters.push_back({{"id", i + 1},
                              {"key", "parameter_" + std::to_string(i)},
                              {"value", i % 3 == 0 ? ordered_json("text " + std::to_string(i)) : ordered_json(i)},
                              {"description", "A tuned value of the game, number " + std::to_string(i)},
                              {"conditions", std::move(conditions)}});
    }
    // options, types and values are read at the same index, so an entry added to one needs its
    // partner in the other two; operators is indexed on its own.
    const char* options[] = {"device_locale", "app_version", "device_country", "os", "level"};
    const char* types[] = {"string", "version", "string", "string", "numeric"};
    const char* values[] = {"pt", "1.2.0", "BR", "linux", "12"};
    const char* operators[] = {"=", ">=", "!=", "contains", "<"};
    ordered_json conditionList = ordered_json::array();
    for (int c = 0; c < 40; ++c) {
        ordered_json segments = ordered_json::array();
        for (int s = 0; s < 2; ++s) {
            // The step of 2 gives the two segments different properties: c = 4 yields 4 % 5 = 4,
            // level, and then 6 % 5 = 1, app_version.
            const int o = (c + s * 2) % 5;
            segments.push_back({{"id", c * 10 + s},
                                {"type", types[o]},
                                {"value", ordered_json::array({values[o], "x"})},
                                {"option", options[o]},
                                {"condition", operators[(c + s) % 5]}});
        }
        // 7 and 40 share no factor, so the forty priorities are all different and out of list
        // order: c = 5 gets 35, c = 6 gets 2. Event counts reach 9 for spin_ and 8 for level_up,
        // which the counters in Facts, 250 and 8, meet or pass.
        conditionList.push_back(
            {{"id", c + 1},
             {"name", "condition " + std::to_string(c)},
             {"priority", (c * 7) % 40},
             {"segments", std::move(segments)},
             {"performed_events",
              ordered_json::array(
                  {{{"id", c}, {"name", c % 2 ? "spin_" : "level_up"}, {"count", c % 10}, {"condition", ">="}}})}});
    }
    ordered_json experiments = ordered_json::array();
    for (int e = 0; e < 20; ++e) {
        ordered_json variants = ordered_json::array();
        for (int v = 0; v < 3; ++v) {
            ordered_json ps = ordered_json::array();
            // Blocks of ten keys with four used keep the experiments apart: experiment 19 takes
            // parameter_190 to parameter_193, still inside the 200 parameters.
            for (int k = 0; k < 4; ++k)
                ps.push_back({{"key", "parameter_" + std::to_string(e * 10 + k)},
                              {"value", v * 100 + k},
                              {"use_default_value", k == 3}});
            variants.push_back({{"id", e * 10 + v},
                                {"name", "variant"},
                                {"percentage", v == 0 ? ordered_json(nullptr) : ordered_json(30)},
                                {"parameters", std::move(ps)}});
        }
        // Experiments 4, 9, 14 and 19 are collecting and the rest running. The country segment
        // lists BR, the value Facts gives device_country.
        experiments.push_back({{"id", e + 1},
                               {"name", "experiment " + std::to_string(e)},
                               {"description", "A test of tuned values"},
                               {"status", e % 5 == 4 ? "collecting" : "running"},
                               {"new_users_only", e % 3 == 0},
                               {"percentage", 80},
                               {"variants", std::move(variants)},
                               {"segments", ordered_json::array({{{"id", e},
                                                                  {"type", "string"},
                                                                  {"value", {"BR", "PT"}},
                                                                  {"option", "device_country"},
                                                                  {"condition", "="}}})},
                               {"performed_events", ordered_json::array()}});
    }
    ordered_json document = {
        {"remote_config", {{"parameters", std::move(parameters)}, {"conditions", std::move(conditionList)}}},
        {"experiments", std::move(experiments)}};
    return document.dump();
}

// The player the document is resolved for. Its property and counter names must match the options
// and event names in LargeDocument, or the conditions would have nothing to compare.
PlayerFacts Facts() {
    PlayerFacts f;
    const std::pair<const char*, const char*> device[] = {{"app_version", "1.2.3"},
                                                          {"device_type", "phone"},
                                                          {"device_vendor", "Test Vendor"},
                                                          {"os", "linux"},
                                                          {"os_version", "6.1.0"},
                                                          {"idfv", "8d3c6f7e-1a2b-4c3d-8e9f-0a1b2c3d4e5f"},
                                                          {"idfm", "1f0e2d3c-4b5a-4968-8776-a5b4c3d2e1f0"},
                                                          {"afid", ""},
                                                          {"device_country", "BR"},
                                                          {"device_locale", "pt"}};
    for (const auto& [k, v] : device) f.properties[k] = ordered_json(v);
    // These keys exist but hold no value, which is a different state from a key that is absent.
    f.properties["idfa"] = std::nullopt;
    f.properties["geo_city"] = std::nullopt;
    f.properties["geo_country"] = std::nullopt;
    // No segment of the document names these ten; they only enlarge the property table.
    for (int i = 0; i < 10; ++i) f.properties["user_property_" + std::to_string(i)] = ordered_json(i);
    f.properties["level"] = ordered_json(9);
    f.counters["spin_"] = 250;
    f.counters["level_up"] = 8;
    return f;
}

// Text and facts are built before the loop, so only parsing, conversion and resolving are timed.
// The generator lives across iterations, so its sequence runs on and is not restarted.
void BM_PrismActivate_ParseAndResolve(benchmark::State& state) {
    const std::string text = LargeDocument();
    const PlayerFacts facts = Facts();
    const VariantMap saved;
    const std::map<int, bool> skipped;
    engine::random::SeededRandom random(7);
    for (auto _ : state) {
        const engine::data::Document parsed = engine::data::Document::Parse(text, "@ORVANE_SDK/PRISM/FC");
        const ConfigDocument document = ConfigDocument::FromRecord(parsed.Root());
        Resolution r = ResolvePrism(document, facts, {saved, skipped, true}, random);
        benchmark::DoNotOptimize(r);
    }
    state.counters["document_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_PrismActivate_ParseAndResolve)->Unit(benchmark::kMicrosecond);

// Parsing is done once ahead of the loop, leaving ResolvePrism alone in the timing. saved stays
// empty because the new assignments are not written back, so no iteration starts from an earlier
// one's variants.
void BM_PrismActivate_Resolve(benchmark::State& state) {
    const std::string text = LargeDocument();
    const engine::data::Document parsed = engine::data::Document::Parse(text, "@ORVANE_SDK/PRISM/FC");
    const ConfigDocument document = ConfigDocument::FromRecord(parsed.Root());
    const PlayerFacts facts = Facts();
    const VariantMap saved;
    const std::map<int, bool> skipped;
    engine::random::SeededRandom random(7);
    int assigned = 0;
    for (auto _ : state) {
        Resolution r = ResolvePrism(document, facts, {saved, skipped, true}, random);
        // Overwritten each time, so the counter shows the last iteration's count and not a sum.
        assigned = static_cast<int>(r.newAssignments.size());
        benchmark::DoNotOptimize(r);
    }
    state.counters["assigned"] = assigned;
}
BENCHMARK(BM_PrismActivate_Resolve)->Unit(benchmark::kMicrosecond);

}  // namespace
