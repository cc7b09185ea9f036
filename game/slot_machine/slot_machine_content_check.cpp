/*
 * Collects the problems of a slot machine configuration as DataErrors tied to a file and a place
 * in it, instead of stopping at the first. Read loads the symbols, parses the record and runs
 * CheckSlotMachineConfig on the result; a record that cannot be parsed adds its one error and
 * skips those checks. CheckSlotMachineContent returns the list, while ReadSlotMachineConfig logs
 * it and throws its first entry, so it hands out a config only when the list is empty.
 * CheckAbilityElementsHaveSymbols is separate and works on a config that has already been read.
 */
#include "game/slot_machine/slot_machine_content_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "engine/data/document.h"
#include "engine/log/log.h"
#include "game/slot_machine/log_texts.h"

namespace game::slot_machine {

using engine::data::DataError;
using engine::data::Field;

namespace {

// Gathers problems in the order they are found. Take moves the list out, so it is called once,
// after the last check.
class Problems {
public:
    void Add(const Field& at, std::string problem) { _list.emplace_back(at.File(), at.Pointer(), std::move(problem)); }
    std::vector<DataError> Take() { return std::move(_list); }

private:
    std::vector<DataError> _list;
};

// Multipliers must rise strictly from level to level, while energy thresholds may stay equal.
// Multipliers 1, 2, 2 get a problem on the third level; thresholds 0, 10, 10 pass.
void CheckBets(const Field& root, const SlotMachineConfig& c, Problems& problems) {
    const Field block = root["spinMultiplierBlock"];
    // Stops here because an empty block would also fail the maximum test below and report the same
    // cause twice.
    if (c.spinMultiplierBlock.empty()) {
        problems.Add(block, "the bet block is empty: a bet click has no level to go to");
        return;
    }
    bool hasMaximum = false;
    for (std::size_t i = 0; i < c.spinMultiplierBlock.size(); ++i) {
        const SpinMultiplier& level = c.spinMultiplierBlock[i];
        // The same index fits both because FromRecord adds one level per element, in order.
        const Field entry = block[i];
        if (level.spinMultiplier < 1)
            problems.Add(entry["spinMultiplier"], fmt::format("a bet multiplies by at least 1, not {}", level.spinMultiplier));
        if (i > 0 && level.spinMultiplier <= c.spinMultiplierBlock[i - 1].spinMultiplier)
            problems.Add(entry["spinMultiplier"],
                         fmt::format("bet {} does not increase on the level before it ({})", level.spinMultiplier,
                                     c.spinMultiplierBlock[i - 1].spinMultiplier));
        if (i > 0 && level.energy < c.spinMultiplierBlock[i - 1].energy)
            problems.Add(entry["energy"], fmt::format("threshold {} is below the level before it ({})", level.energy,
                                                      c.spinMultiplierBlock[i - 1].energy));
        if (level.spinMultiplier == c.spinMaxMultiplier) hasMaximum = true;
    }
    if (!hasMaximum)
        problems.Add(root["spinMaxMultiplier"],
                     fmt::format("the bet block has no level {}: the bet walk would run past its end", c.spinMaxMultiplier));
}

// weights[i] and entries[i] must describe the same entry, so callers build both lists in the same
// order. A bad weight is reported on its entry, a zero total on the whole table. An empty table
// passes; its size is for the callers to judge.
void CheckWeights(const Field& table, const std::vector<float>& weights, Problems& problems,
                  const std::vector<Field>& entries) {
    double total = 0;
    bool negative = false;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // Comes first because NaN is not less than 0: it would pass the next test and spoil the
        // total.
        if (!std::isfinite(weights[i])) {
            problems.Add(entries[i], fmt::format("a weight is a finite number, found {}", weights[i]));
            // The flag stands for a weight left out of the total, whether negative or not finite.
            negative = true;
        } else if (weights[i] < 0) {
            problems.Add(entries[i], fmt::format("a weight is not negative, found {}", weights[i]));
            negative = true;
        } else {
            total += weights[i];
        }
    }
    // The total means something only if no weight was left out. Weights -1 and 0 sum to 0 here,
    // but only the negative one is reported.
    if (!weights.empty() && !negative && total <= 0) problems.Add(table, "every weight is zero: nothing can be drawn");
}

void CheckChanceMap(const Field& table, const ActivityChances& chances, Problems& problems) {
    std::vector<float> weights;
    std::vector<Field> entries;
    // ReadChances walked the same members in the same order, so entry i belongs to weight i.
    for (const auto& [name, weight] : table.Members()) entries.push_back(weight);
    for (const auto& entry : chances) weights.push_back(entry.second);
    CheckWeights(table, weights, problems, entries);
}

void CheckComboTable(const Field& table, const std::vector<ComboChance>& chances, int rowsCount, Problems& problems) {
    std::vector<float> weights;
    std::vector<Field> entries;
    for (std::size_t i = 0; i < chances.size(); ++i) {
        weights.push_back(chances[i].chance);
        entries.push_back(table[i]["chance"]);
    }
    CheckWeights(table, weights, problems, entries);
    // The size is compared first, and inOrder then stops the loop at the first mismatch. With 3
    // rows, a table of two entries fails on size alone; with three entries, the type at index i
    // must have the value i + 1.
    bool inOrder = static_cast<int>(chances.size()) == rowsCount;
    for (std::size_t i = 0; inOrder && i < chances.size(); ++i)
        inOrder = static_cast<int>(chances[i].type) == static_cast<int>(i) + 1;
    if (!inOrder) {
        std::string found;
        for (const auto& c : chances) found += (found.empty() ? "" : ", ") + std::string(engine::data::EnumToName(c.type));
        problems.Add(table, fmt::format("expected exactly Combo1 to Combo{} in order, found [{}]", rowsCount, found));
    }
}

// Checks one list for symbols of the wrong kind, repeats and Hard currency. One symbol can give
// several problems, as the tests do not exclude each other.
void CheckSymbolList(const Field& list, const ActivityList& symbols, SMActivityType kind, Problems& problems) {
    std::set<SMActivity> seen;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        SMActivity s = symbols[i];
        if (s->type != kind)
            problems.Add(list[i], fmt::format("\"{}\" is {} symbol; this list holds {} symbols", s->name,
                                              s->IsAbility() ? "an ability" : "a currency",
                                              kind == SMActivityType::Ability ? "ability" : "currency"));
        // Symbols are compared by pointer. The first occurrence goes in silently and each later
        // one is reported, so a symbol listed three times gives two problems.
        if (!seen.insert(s).second) problems.Add(list[i], fmt::format("\"{}\" is listed twice", s->name));
        if (s->IsCurrency() && s->currency == model::CurrencyType::Hard)
            problems.Add(list[i], fmt::format("\"{}\" pays Hard currency, which no level pays", s->name));
    }
}

// One map serves both lists, so a currency symbol and an ability symbol with the same icon clash
// too.
void CheckIcons(const Field& root, const SlotMachineConfig& c, Problems& problems) {
    std::map<std::string, SMActivity> byIcon;
    auto check = [&](const Field& list, const ActivityList& symbols) {
        for (std::size_t i = 0; i < symbols.size(); ++i) {
            auto [it, added] = byIcon.emplace(symbols[i]->icon, symbols[i]);
            // emplace keeps the first symbol with an icon, and later ones are compared with it.
            // The same symbol listed again is no icon clash; CheckSymbolList reports the repeat.
            if (!added && it->second != symbols[i])
                problems.Add(list[i], fmt::format("\"{}\" has the icon of \"{}\" ({}): the reels tell symbols apart by icon",
                                                  symbols[i]->name, it->second->name, symbols[i]->icon));
        }
    };
    check(root["generalActivities"], c.generalActivities);
    check(root["abilitiesActivities"], c.abilitiesActivities);
}

void CheckMatrix(const Field& root, const SlotMachineConfig& c, int rowsCount, Problems& problems) {
    const Field matrix = root["comboMultiplierMatrix"];
    // The number of rows follows rowsCount, but the number of grades is fixed at kMaxComboType. A
    // wrong shape gives one problem for the whole matrix, not one per row.
    bool shaped = static_cast<int>(c.comboMultiplierMatrix.size()) == rowsCount;
    for (const auto& row : c.comboMultiplierMatrix) shaped = shaped && row.size() == kMaxComboType;
    if (!shaped)
        problems.Add(matrix, fmt::format("expected {} rows (one per count of equal symbols) of {} grades", rowsCount,
                                         kMaxComboType));
    // Runs over the sizes the matrix really has, so a badly shaped one still gets its values
    // checked without reading past a row.
    for (std::size_t r = 0; r < c.comboMultiplierMatrix.size(); ++r)
        for (std::size_t g = 0; g < c.comboMultiplierMatrix[r].size(); ++g)
            if (!std::isfinite(c.comboMultiplierMatrix[r][g]))
                problems.Add(matrix[r][g], fmt::format("a multiplier is a finite number, found {}",
                                                       c.comboMultiplierMatrix[r][g]));
}

}  // namespace

// The config must have been read from this same root: the checks use an index into the config to
// find the matching field for the error's place.
std::vector<DataError> CheckSlotMachineConfig(const Field& root, const SlotMachineConfig& c) {
    Problems problems;
    int rowsCount = c.rowsCount;
    if (c.rowsCount < 1 || c.rowsCount > kMaxComboType) {
        problems.Add(root["rowsCount"], fmt::format("rows go from 1 to {} (combinations up to Combo{}), found {}",
                                                    kMaxComboType, kMaxComboType, c.rowsCount));
        // The later checks go on with the nearest allowed count, so one bad value does not hide
        // other problems. A rowsCount of 0 is reported and the tables are then checked as for 1
        // row.
        rowsCount = std::clamp(c.rowsCount, 1, kMaxComboType);
    }
    if (c.spinEnergyPrice < 1)
        problems.Add(root["spinEnergyPrice"], fmt::format("a spin costs at least 1 energy, not {}", c.spinEnergyPrice));
    CheckBets(root, c, problems);

    CheckSymbolList(root["generalActivities"], c.generalActivities, SMActivityType::Currency, problems);
    CheckSymbolList(root["abilitiesActivities"], c.abilitiesActivities, SMActivityType::Ability, problems);
    // With 3 rows, two currency symbols pass and one is reported.
    if (static_cast<int>(c.generalActivities.size()) < rowsCount - 1)
        problems.Add(root["generalActivities"],
                     fmt::format("{} currency symbol(s) for {} rows: a team of one element needs at least {} fillers",
                                 c.generalActivities.size(), rowsCount, rowsCount - 1));
    if (c.abilitiesActivities.empty())
        problems.Add(root["abilitiesActivities"], "no ability symbol: no unit could ever act on a spin");
    CheckIcons(root, c, problems);

    const Field generalChances = root["generalActivitiesChances"];
    CheckChanceMap(generalChances, c.generalActivitiesChances, problems);
    // Equal sizes are required before the loop, which indexes both lists with the same i.
    bool sameOrder = c.generalActivitiesChances.size() == c.generalActivities.size();
    for (std::size_t i = 0; sameOrder && i < c.generalActivities.size(); ++i)
        sameOrder = c.generalActivitiesChances[i].first == c.generalActivities[i];
    if (!sameOrder) {
        std::string expected;
        for (SMActivity s : c.generalActivities) expected += (expected.empty() ? "" : ", ") + s->name;
        problems.Add(generalChances,
                     fmt::format("the weights pair with generalActivities by position: expected [{}] in that order",
                                 expected));
    }
    // Only the weights are checked in this table; unlike the currency table, its order is not
    // compared with the symbol list.
    CheckChanceMap(root["abilitiesActivitiesChances"], c.abilitiesActivitiesChances, problems);
    CheckComboTable(root["generalComboChances"], c.generalComboChances, rowsCount, problems);
    CheckComboTable(root["abilitiesComboChances"], c.abilitiesComboChances, rowsCount, problems);
    CheckMatrix(root, c, rowsCount, problems);
    return problems.Take();
}

namespace {

// The config is set only when the record could be parsed. It can be set while problems is not
// empty, so callers look at problems first.
struct Loaded {
    std::optional<SlotMachineConfig> config;
    std::vector<DataError> problems;
};

// Symbol loading, parsing and checking all report into the same list. Afterwards either config is
// set or the list has at least one error.
void Read(const Field& root, const std::filesystem::path& dataRoot, Loaded& loaded) {
    auto symbols = std::make_shared<const SymbolLibrary>(LoadSymbolFolder(dataRoot, &loaded.problems));
    try {
        SlotMachineConfig config = SlotMachineConfig::FromRecord(root, symbols);
        for (auto& p : CheckSlotMachineConfig(root, config)) loaded.problems.push_back(std::move(p));
        // Moved only after the checks, which still read config.
        loaded.config = std::move(config);
    } catch (const DataError& error) {
        loaded.problems.push_back(error);
    }
}

}  // namespace

// Gives one problem per ability, not per element: two abilities of the same uncovered element give
// two. Each points at the ability's own file and place, not at the slot machine's configuration.
std::vector<DataError> CheckAbilityElementsHaveSymbols(const SlotMachineConfig& config,
                                                       std::span<const UnitAbilityElement> abilities) {
    std::vector<DataError> problems;
    for (const UnitAbilityElement& a : abilities) {
        if (config.AbilitySymbol(a.element)) continue;
        problems.emplace_back(a.file, a.pointer,
                              fmt::format("unit \"{}\": ability \"{}\" is of the {} element, which no symbol of {} "
                                          "/abilitiesActivities stands for",
                                          a.unitName, a.abilityName, engine::data::EnumToName(a.element),
                                          kSlotMachineConfigFile));
    }
    return problems;
}

// A file that fails to load with a DataError becomes an entry in the list, so the caller reads one
// result for loading and checking alike. The config itself is dropped.
std::vector<DataError> CheckSlotMachineContent(const std::filesystem::path& dataRoot) {
    Loaded loaded;
    try {
        const Field root =
            engine::data::Document::Load(dataRoot / kSlotMachineConfigFile, std::string(kSlotMachineConfigFile)).Root();
        Read(root, dataRoot, loaded);
    } catch (const DataError& error) {
        loaded.problems.push_back(error);
    }
    // A member of a local is not moved implicitly on return, so without std::move the list would
    // be copied.
    return std::move(loaded.problems);
}

// The strict counterpart of CheckSlotMachineContent, for a record that is already loaded: a single
// problem is enough to refuse the config.
SlotMachineConfig ReadSlotMachineConfig(const Field& root, const std::filesystem::path& dataRoot) {
    Loaded loaded;
    Read(root, dataRoot, loaded);
    if (!loaded.problems.empty()) {
        // Each problem is logged first because the exception carries only one of them.
        for (const auto& p : loaded.problems) engine::log::Error(log_texts::kContentProblem, p.what());
        throw loaded.problems.front();
    }
    // With no problems, Read has set config, so the dereference is valid.
    return std::move(*loaded.config);
}

}  // namespace game::slot_machine
