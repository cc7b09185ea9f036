/*
 * Turns the slot machine's JSON record into a SlotMachineConfig and answers two lookups on the
 * result. FromRecord rejects unknown keys, reads the plain values and resolves symbol names
 * through the helpers, so the finished config holds symbol pointers instead of names. Rules that
 * span several fields are not tested at this stage; a record can be read here and still be
 * reported by the content check.
 */
#include "game/slot_machine/slot_machine_config.h"

#include <fmt/format.h>

#include <stdexcept>

namespace game::slot_machine {

using engine::data::Field;

namespace {

// Fail throws, so the returned symbol is not null and later code can dereference list entries
// without a test.
SMActivity ReadSymbol(const Field& f, const SymbolLibrary& symbols) {
    const std::string& name = f.StringRef();
    SMActivity symbol = symbols.Find(name);
    if (!symbol) f.Fail(fmt::format("no symbol named \"{}\" in {}", name, kSymbolFolder));
    return symbol;
}

ActivityList ReadSymbols(const Field& f, const SymbolLibrary& symbols) {
    ActivityList list;
    for (const Field& e : f.Elements()) list.push_back(ReadSymbol(e, symbols));
    return list;
}

// Keeps the members in the order the record yields them. A sorted container would lose that order,
// and the weights are paired with generalActivities by position.
ActivityChances ReadChances(const Field& f, const SymbolLibrary& symbols) {
    ActivityChances chances;
    for (const auto& [name, weight] : f.Members()) {
        SMActivity symbol = symbols.Find(name);
        if (!symbol) weight.Fail(fmt::format("no symbol named \"{}\" in {}", name, kSymbolFolder));
        chances.emplace_back(symbol, weight.AsFloat());
    }
    return chances;
}

std::vector<ComboChance> ReadComboChances(const Field& f) {
    std::vector<ComboChance> chances;
    for (const Field& e : f.Elements()) {
        e.RejectUnknown({"type", "chance"});
        chances.push_back({e.Get<ComboType>("type"), e.Get<float>("chance")});
    }
    return chances;
}

}  // namespace

float SlotMachineConfig::ComboMultiplier(int count, int grade) const {
    // Both arguments count from 1. Values below 1 are refused before the subtraction, because 0 -
    // 1 cast to size_t would be a huge index. In a matrix of 3 rows with 3 grades, count 2 and
    // grade 3 read [1][2], while count 4 throws.
    if (count < 1 || grade < 1 || static_cast<std::size_t>(count) > comboMultiplierMatrix.size())
        throw std::out_of_range(fmt::format("no combo multiplier for {} symbol(s) of grade {}", count, grade));
    const auto& row = comboMultiplierMatrix[static_cast<std::size_t>(count - 1)];
    // The grade is measured against this row's own length, since reading the record does not
    // require rows of equal length.
    if (static_cast<std::size_t>(grade) > row.size())
        throw std::out_of_range(fmt::format("no combo multiplier for {} symbol(s) of grade {}", count, grade));
    return row[static_cast<std::size_t>(grade - 1)];
}

SMActivity SlotMachineConfig::AbilitySymbol(combat::ElementType element) const {
    // The list may still hold a currency symbol when its kinds have not been checked, so IsAbility
    // is tested before the element counts.
    for (SMActivity s : abilitiesActivities)
        if (s->IsAbility() && s->elementType == element) return s;
    return nullptr;
}

SlotMachineConfig SlotMachineConfig::FromRecord(const Field& root, std::shared_ptr<const SymbolLibrary> symbols) {
    if (!root.IsObject()) root.Fail("the slot machine's configuration is a JSON object");
    root.RejectUnknown({"rowsCount", "viewTemplate", "spinEnergyPrice", "energyRestoreAmount", "spinMultiplierBlock",
                        "spinMaxMultiplier", "spinHoldTimeToAuto", "useAutoAttack", "useJointRows",
                        "generalActivities", "generalActivitiesChances", "generalComboChances",
                        "abilitiesActivities", "abilitiesActivitiesChances", "abilitiesComboChances",
                        "comboMultiplierMatrix"});
    SlotMachineConfig c;
    c.rowsCount = root.Get<std::int32_t>("rowsCount");
    c.viewTemplate = root.GetOr<std::string>("viewTemplate", "");
    c.spinEnergyPrice = root.Get<std::int32_t>("spinEnergyPrice");
    c.energyRestoreAmount = root.Get<std::int32_t>("energyRestoreAmount");
    for (const Field& e : root["spinMultiplierBlock"].Elements()) {
        e.RejectUnknown({"spinMultiplier", "energy"});
        c.spinMultiplierBlock.push_back({e.Get<std::int32_t>("spinMultiplier"), e.Get<std::int32_t>("energy")});
    }
    c.spinMaxMultiplier = root.Get<std::int32_t>("spinMaxMultiplier");
    // The one range rule applied while reading: a negative hold time fails here rather than in the
    // content check.
    c.spinHoldTimeToAuto = root.Get<float>("spinHoldTimeToAuto", engine::data::NonNegative<float>());
    c.useAutoAttack = root.Get<bool>("useAutoAttack");
    c.useJointRows = root.Get<bool>("useJointRows");
    c.generalActivities = ReadSymbols(root["generalActivities"], *symbols);
    c.generalActivitiesChances = ReadChances(root["generalActivitiesChances"], *symbols);
    c.generalComboChances = ReadComboChances(root["generalComboChances"]);
    c.abilitiesActivities = ReadSymbols(root["abilitiesActivities"], *symbols);
    c.abilitiesActivitiesChances = ReadChances(root["abilitiesActivitiesChances"], *symbols);
    c.abilitiesComboChances = ReadComboChances(root["abilitiesComboChances"]);
    c.comboMultiplierMatrix = root.Get<std::vector<std::vector<float>>>("comboMultiplierMatrix");
    // Moved last because the reads above dereference symbols; moving it earlier would leave them a
    // null pointer. Holding the library keeps the symbol pointers in the lists valid.
    c.symbols = std::move(symbols);
    return c;
}

}  // namespace game::slot_machine
