/*
 * Checks that the content checker accepts the shipped slot machine data and reports each kind of
 * damage at the right file and field. A refused case copies the data to a temporary folder,
 * replaces pieces of one file's text, runs the checker on the copy and searches its problems for
 * the expected one. The last test skips the files and gives the check of unit abilities a config
 * and abilities built in memory.
 */
#include "game/slot_machine/slot_machine_content_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "slot_machine_fixture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using game::slot_machine::CheckSlotMachineContent;

// The shipped slot machine content, with exact pieces of one file's text replaced.
struct Broken {
    // Also becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters and digits.
    const char* name;
    // The file to edit, relative to the data folder.
    const char* file;
    // Pairs of old and new text, applied in order, each to the result of the one before. Only the
    // first occurrence is replaced.
    std::vector<std::pair<std::string, std::string>> edits;
    // Can differ from the edited file: a symbol switched to "Hard" is reported against the config
    // that lists it.
    const char* problemFile;
    // Path of the field inside the JSON, compared exactly; list positions in it count from 0.
    const char* pointer;
    const char* words;  // a fragment of the problem
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Broken.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Broken& c, std::ostream* os) { *os << c.name; }

// A file that cannot be opened reads as empty text and raises no error here; the search for the
// first edit then fails the test.
std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The edits are made on this copy, so the shipped data stays as it is and cases do not affect one
// another. The copy must be recursive to bring nested folders such as slot/symbols.
void CopyShipped(const test_support::TempDir& data) {
    for (const char* folder : {"config", "slot", "art"})
        fs::copy(fs::path(REELBOUND_DATA_DIR) / folder, data / folder, fs::copy_options::recursive);
}

TEST(SlotMachineContent, TheShippedContentHasNoProblem) {
    const auto problems = CheckSlotMachineContent(REELBOUND_DATA_DIR);
    // Each problem becomes a failure of its own, so one run lists them all.
    for (const auto& p : problems) ADD_FAILURE() << p.what();
}

class SlotMachineContentRefuses : public ::testing::TestWithParam<Broken> {};

TEST_P(SlotMachineContentRefuses, NamingTheFileAndTheField) {
    const Broken& c = GetParam();
    test_support::TempDir data;
    CopyShipped(data);
    std::string text = Read(data / c.file);
    for (const auto& [from, to] : c.edits) {
        const auto at = text.find(from);
        // Stops the case when the shipped text has changed, since without its edit the case would
        // test undamaged data.
        ASSERT_NE(at, std::string::npos) << "the shipped " << c.file << " no longer holds " << from;
        text.replace(at, from.size(), to);
    }
    test_support::WriteFile(data / c.file, text);
    const auto problems = CheckSlotMachineContent(data.Path());
    ASSERT_FALSE(problems.empty());
    bool found = false;
    std::string all;
    for (const auto& p : problems) {
        all += std::string(p.what()) + "\n";
        // File, pointer and words must all match in the same problem. Other problems beside it are
        // allowed, as one edit may upset more than one rule.
        found = found || (p.File() == c.problemFile && p.Pointer() == c.pointer &&
                          std::string(p.what()).find(c.words) != std::string::npos);
    }
    EXPECT_TRUE(found) << "expected " << c.problemFile << ": " << c.pointer << " (" << c.words << "), found:\n" << all;
}

constexpr const char* kConfig = "config/slot_machine_config.json";

// The old texts must match the shipped files character for character, spaces and line breaks
// included, so reformatting a file means updating its cases. BetsNotIncreasing turns the
// multipliers 1, 2, 3, 5 into 1, 2, 2, 5, and the fault is reported at index 2, the second 2.
// NoMaximumInTheBlock asks for 4, which is not among those levels. TooFewCurrencySymbols shortens
// the symbol list and its weights together, so that the two still agree. The number 1e999 is
// beyond the range of a double.
INSTANTIATE_TEST_SUITE_P(
    Table, SlotMachineContentRefuses,
    ::testing::Values(
        Broken{"PriceBelowOne", kConfig, {{"\"spinEnergyPrice\": 1", "\"spinEnergyPrice\": 0"}}, kConfig,
               "/spinEnergyPrice", "at least 1"},
        Broken{"EmptyBetBlock",
               kConfig,
               {{R"({"spinMultiplier": 1, "energy": 0},
    {"spinMultiplier": 2, "energy": 10},
    {"spinMultiplier": 3, "energy": 25},
    {"spinMultiplier": 5, "energy": 40})",
                 ""}},
               kConfig,
               "/spinMultiplierBlock",
               "empty"},
        Broken{"BetsNotIncreasing", kConfig, {{R"({"spinMultiplier": 3, "energy": 25})", R"({"spinMultiplier": 2, "energy": 25})"}},
               kConfig, "/spinMultiplierBlock/2/spinMultiplier", "does not increase"},
        Broken{"NoMaximumInTheBlock", kConfig, {{"\"spinMaxMultiplier\": 5", "\"spinMaxMultiplier\": 4"}}, kConfig,
               "/spinMaxMultiplier", "no level 4"},
        Broken{"NegativeWeight", kConfig, {{"\"soft_chest\": 1,", "\"soft_chest\": -1,"}}, kConfig,
               "/generalActivitiesChances/soft_chest", "not negative"},
        Broken{"AllWeightsZero",
               kConfig,
               {{"\"chance\": 60", "\"chance\": 0"}, {"\"chance\": 28", "\"chance\": 0"}, {"\"chance\": 12", "\"chance\": 0"}},
               kConfig,
               "/abilitiesComboChances",
               "every weight is zero"},
        Broken{"InfiniteWeight", kConfig, {{"\"chance\": 70", "\"chance\": 1e999"}}, kConfig, "/generalComboChances/0/chance",
               ""},
        Broken{"CurrencyWeightsOutOfOrder", kConfig,
               {{R"("soft_coin": 6, "soft_chest": 1,)", R"("soft_chest": 1, "soft_coin": 6,)"}}, kConfig,
               "/generalActivitiesChances", "in that order"},
        Broken{"ComboTableShort", kConfig, {{",\n    {\"type\": \"Combo3\", \"chance\": 12}", ""}}, kConfig,
               "/abilitiesComboChances", "Combo1 to Combo3"},
        Broken{"ComboTableOutOfOrder", kConfig,
               {{R"({"type": "Combo1", "chance": 70})", R"({"type": "Combo2", "chance": 70})"}}, kConfig,
               "/generalComboChances", "Combo1 to Combo3"},
        Broken{"TooFewCurrencySymbols",
               kConfig,
               {{R"(["soft_coin", "soft_chest", "energy_bolt"])", R"(["soft_coin"])"},
                {R"({"soft_coin": 6, "soft_chest": 1, "energy_bolt": 3})", R"({"soft_coin": 6})"}},
               kConfig,
               "/generalActivities",
               "at least 2 fillers"},
        Broken{"HardCurrencySymbol", "slot/symbols/soft_coin.json", {{"\"Soft\"", "\"Hard\""}}, kConfig,
               "/generalActivities/0", "Hard"},
        Broken{"SharedIcon", "slot/symbols/soft_chest.json", {{"icon_trophy.svg", "currency_soft.svg"}}, kConfig,
               "/generalActivities/1", "icon"},
        Broken{"GradeOutsideOneToThree", "slot/symbols/soft_chest.json", {{"\"Combo3\"", "\"Combo4\""}},
               "slot/symbols/soft_chest.json", "/combo", "Combo4"},
        Broken{"UnknownElement", "slot/symbols/fire.json", {{"\"Fire\"", "\"Flame\""}}, "slot/symbols/fire.json",
               "/elementType", "Flame"},
        Broken{"MissingIconFile", "slot/symbols/fire.json", {{"element_fire.svg", "element_flame.svg"}},
               "slot/symbols/fire.json", "/icon", "element_flame.svg"},
        Broken{"MatrixRowShort", kConfig, {{"[2.5, 4, 6]", "[2.5, 4]"}}, kConfig, "/comboMultiplierMatrix", "3 grades"},
        Broken{"MatrixNotFinite", kConfig, {{"[2.5, 4, 6]", "[2.5, 4, 1e999]"}}, kConfig, "/comboMultiplierMatrix/2/2",
               ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SlotMachineContent, AUnitAbilityWithoutASymbolNamesTheUnitAndTheAbility) {
    test_slot::Symbols s;
    auto config = test_slot::MakeConfig(s);
    // Replaces the fixture's ability symbols so that only fire and water are covered, leaving
    // Earth without one.
    config.abilitiesActivities = {s.fire, s.water};
    using game::combat::ElementType;
    // The uncovered ability stands between two covered ones, so the single problem must point to
    // index 1 of the knight and not to the first entry or the elf.
    const std::vector<game::slot_machine::UnitAbilityElement> abilities{
        {"units/knight.json", "/abilities/0", "Knight", "shield_bash", ElementType::Fire},
        {"units/knight.json", "/abilities/1", "Knight", "quake", ElementType::Earth},
        {"units/elf.json", "/abilities/0", "Elf", "tide", ElementType::Water}};
    const auto problems = game::slot_machine::CheckAbilityElementsHaveSymbols(config, abilities);
    // An assert, because the next check reads problems[0].
    ASSERT_EQ(problems.size(), 1u);
    // Compares the whole message, so a change in its wording or in the order of file, pointer and
    // text must be made here too.
    EXPECT_STREQ(problems[0].what(),
                 "units/knight.json: /abilities/1: unit \"Knight\": ability \"quake\" is of the Earth element, which "
                 "no symbol of config/slot_machine_config.json /abilitiesActivities stands for");
}

}  // namespace
