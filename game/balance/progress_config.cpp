/*
 * Holds the upgrade prices for levels and tiers, which can come from two sources. The asset
 * document is read first and gives the starting lists; Construct then replaces each list whose
 * balance table has rows and keeps the asset's list otherwise. Price lookups search the resulting
 * lists by key.
 */
#include "game/balance/progress_config.h"

#include "engine/data/document.h"
#include "game/balance/table_reader.h"

namespace game::balance {

namespace {

std::vector<ProgressConfig::ProgressParameters> ReadList(const engine::data::Field& root, std::string_view field) {
    std::vector<ProgressConfig::ProgressParameters> list;
    for (const engine::data::Field& j : root[field].Elements()) {
        j.RejectUnknown({"ProgressValue", "Price"});
        const auto nonNegative = engine::data::NonNegative<std::int32_t>();
        list.push_back({j.Get<std::int32_t>("ProgressValue", nonNegative), j.Get<std::int32_t>("Price", nonNegative)});
    }
    return list;
}

// Fills one price list from one table. When the table yields no keys the existing list stays in
// force, and that is an error only if this list is empty too.
void ReadTable(const TableReader& table, std::string_view name, std::string_view keyColumn, std::string_view priceColumn,
               std::vector<ProgressConfig::ProgressParameters>& target) {
    const auto keys = table.Keys(name, keyColumn);
    if (keys.empty()) {
        // Without a row no character could ever be raised.
        table.RequireRows(!target.empty(), name, "costs");
        return;
    }
    // The rows are gathered aside and moved in at the end, so an exception on a bad cell leaves
    // the previous list whole.
    std::vector<ProgressConfig::ProgressParameters> list;
    list.reserve(keys.size());
    for (const auto* key : keys) list.push_back({table.KeyInt(*key), table.Int(*key, priceColumn)});
    target = std::move(list);
}

// Searches by key, not by position, and the first match wins. With rows 1, 2 and 3 priced 100, 200
// and 300, key 2 gives 200, while keys 0 and 4 give 0.
std::int32_t Price(const std::vector<ProgressConfig::ProgressParameters>& list, std::int32_t value) {
    for (const auto& p : list)
        if (p.ProgressValue == value) return p.Price;
    return 0;
}

}  // namespace

ProgressConfig ProgressConfig::FromRecord(const engine::data::Field& root) {
    root.RejectUnknown({"_levelsProgressParameters", "_tiersProgressParameters"});
    return ProgressConfig(ReadList(root, "_levelsProgressParameters"), ReadList(root, "_tiersProgressParameters"));
}

ProgressConfig ProgressConfig::LoadFromFile(const std::filesystem::path& path) {
    return FromRecord(engine::data::Document::Load(path).Root());
}

void ProgressConfig::Construct(const BaseDataService& baseDataService) {
    // Default diagnostics stop at the first error, so a bad table leaves here as a TableError.
    TableDiagnostics diagnostics;
    Construct(baseDataService, diagnostics);
}

void ProgressConfig::Construct(const BaseDataService& baseDataService, TableDiagnostics& diagnostics) {
    const TableReader table(baseDataService, diagnostics);
    // Table and column names are lookup keys and must match the data letter for letter. An unknown
    // table name counts as a table without rows, which silently keeps the asset's prices.
    ReadTable(table, "Cost_LelUp", "Card_Level", "Level_Cost", _levelsProgressParameters);
    ReadTable(table, "Cost_TierUp", "Tier_Level", "Tier_Cards", _tiersProgressParameters);
}

std::int32_t ProgressConfig::GetProgressLevelPrice(std::int32_t level) const { return Price(_levelsProgressParameters, level); }
std::int32_t ProgressConfig::GetProgressTierPrice(std::int32_t tier) const { return Price(_tiersProgressParameters, tier); }

}  // namespace game::balance
