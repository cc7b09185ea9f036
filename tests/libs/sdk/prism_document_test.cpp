/*
 * Checks that a faulty config document is refused with a DataError whose text tells where the
 * fault is. The first test breaks an in-memory document in one place per case and reads it through
 * the fixture's Read; the second does the same with prepared files through ReadFixture. Both look
 * for the place as a substring, so the rest of the wording may change.
 */
#include "libs/sdk/prism_document.h"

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

TEST(PrismDocument, ABrokenDocumentNamesTheJsonPointer) {
    // The status goes to the second experiment while the first stays valid, which is why the
    // expected pointer has index 1 and not 0.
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
        {"missing key",
         [&] {
             // Each lambda works on its own copy, so one case's damage does not reach the next.
             auto d = withStatus("running");
             d["remote_config"]["parameters"][0].erase("key");
             return d;
         }(),
         "/remote_config/parameters/0/key"},
        {"wrong type",
         [&] {
             auto d = withStatus("running");
             d["remote_config"]["conditions"][1]["priority"] = "1";
             return d;
         }(),
         "/remote_config/conditions/1/priority"},
        {"duplicate key",
         [&] {
             auto d = withStatus("running");
             // Parameter 0 already has the key "delay"; the error must point at the repeat, index
             // 1, and not at the first use.
             d["remote_config"]["parameters"][1]["key"] = "delay";
             return d;
         }(),
         "/remote_config/parameters/1/key"},
        {"duplicate condition in a parameter",
         [&] {
             auto d = withStatus("running");
             // This entry pointed at condition 2; with 1 it repeats the entry before it.
             d["remote_config"]["parameters"][0]["conditions"][1]["condition_id"] = 1;
             return d;
         }(),
         "/remote_config/parameters/0/conditions/1/condition_id"},
        {"percentage above 100",
         [&] {
             auto d = withStatus("running");
             d["experiments"][0]["percentage"] = 101;
             return d;
         }(),
         "/experiments/0/percentage"},
        {"no experiments",
         [&] {
             auto d = withStatus("running");
             // An absent member is named by the pointer it would have had.
             d.erase("experiments");
             return d;
         }(),
         "/experiments"},
    };
    for (const auto& c : cases) {
        try {
            Read(c.document);
            // Reached only if nothing was thrown. ADD_FAILURE records the miss and lets the
            // remaining cases run.
            ADD_FAILURE() << c.name << ": read";
        } catch (const engine::data::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
    // A null variant share reads as 0.
    const ConfigDocument good = Read(
        Document(ordered_json::array({Experiment(7, 100, ordered_json::array({Variant(70, nullptr, "delay", 1)}))})));
    EXPECT_EQ(good.experiments[0].variants[0].percentage, 0.0f);
}

TEST(PrismDocument, EachBrokenCopyNamesItsPlace) {
    // A truncated file has no complete JSON tree to point into, so its case expects the file name,
    // which ReadFixture hands to the loader along with the path.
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
