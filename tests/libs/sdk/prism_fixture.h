/*
 * Builds the config documents and player facts that the checks, document and resolver tests share.
 * Document, Experiment and Variant nest into one JSON tree, Read turns that tree into a
 * ConfigDocument, and ReadFixture does the same for a file on disk. Player gives the facts that
 * the built-in conditions are written against, so a change to either side shifts the values the
 * tests expect.
 */
#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/document.h"
#include "libs/sdk/prism_checks.h"
#include "libs/sdk/prism_document.h"
#include "libs/sdk/prism_resolver.h"

// Small documents for the experiments client's tests, built in code, and the fixture files.
namespace prism_test {

using namespace orvane_sdk;
using nlohmann::ordered_json;

// Two parameters; "delay" has a value for each of two conditions, which both fit a Samsung on an
// app older than 1.10 (condition 2 comes first: priority 1). "title" has one for players in Recife.
inline ordered_json Document(ordered_json experiments) {
    // The "city" condition has the lowest priority number, 0, and would beat the others, but it
    // guards only "title" and does not fit Player(), whose city has no value.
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

// Segments and performed events are left empty, which fits everyone, so entry depends on status,
// the new-users flag, the percentage and the draws.
inline ordered_json Experiment(int id, float percentage, ordered_json variants, const char* status = "running",
                               bool newUsersOnly = false) {
    return {{"id", id},
            {"name", "e"},
            {"description", ""},
            {"status", status},
            {"new_users_only", newUsersOnly},
            {"percentage", percentage},
            {"variants", std::move(variants)},
            {"segments", ordered_json::array()},
            {"performed_events", ordered_json::array()}};
}

// The percentage is JSON rather than a float so that a test can pass null for a share left open.
inline ordered_json Variant(int id, ordered_json percentage, const char* key, ordered_json value,
                            bool useDefault = false) {
    return {{"id", id},
            {"name", "v"},
            {"percentage", std::move(percentage)},
            {"parameters",
             ordered_json::array({{{"key", key}, {"value", std::move(value)}, {"use_default_value", useDefault}}})}};
}

// Going through text sends built documents down the same parser as files. The parsed Document is a
// temporary that ends with this statement, so the result must not point back into it.
inline ConfigDocument Read(const ordered_json& document) {
    return ConfigDocument::FromRecord(engine::data::Document::Parse(document.dump(), "config").Root());
}

// A Samsung on app 1.9.3 whose geo lookup failed (geo_city present with no value).
inline PlayerFacts Player() {
    PlayerFacts f;
    f.properties["device_vendor"] = ordered_json("samsung");
    f.properties["app_version"] = ordered_json("1.9.3");
    f.properties["geo_city"] = std::nullopt;
    return f;
}

inline std::string Selected(const Resolution& r, const std::string& key) {
    for (const auto& p : r.parameters)
        if (p.Key == key) return p.SelectedVariant().Value().dump();
    return "<none>";
}

inline std::filesystem::path Fixture(const char* name) {
    return std::filesystem::path(REELBOUND_TEST_DATA_DIR) / ".." / "fixtures" / "sdk" / name;
}

// The bare name is passed beside the full path, and error messages can then carry it.
inline ConfigDocument ReadFixture(const char* name) {
    return ConfigDocument::FromRecord(engine::data::Document::Load(Fixture(name), name).Root());
}

}  // namespace prism_test
