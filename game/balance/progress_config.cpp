#include "game/balance/progress_config.h"

#include <nlohmann/json.hpp>

#include "game/balance/config_json.h"
#include "game/balance/table_reader.h"

namespace game::balance {

namespace {

std::vector<ProgressConfig::ProgressParameters> ReadList(const nlohmann::json& json, std::string_view field,
                                                         std::string_view source) {
    std::vector<ProgressConfig::ProgressParameters> list;
    const auto items = RequireList(json, field, source);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string where = std::string(source) + " " + std::string(field) + "[" + std::to_string(i) + "]";
        list.push_back({RequireField<std::int32_t>(items[i], "ProgressValue", where),
                        RequireField<std::int32_t>(items[i], "Price", where)});
    }
    return list;
}

void ReadTable(const TableReader& table, std::string_view name, std::string_view keyColumn, std::string_view priceColumn,
               std::vector<ProgressConfig::ProgressParameters>& target) {
    const auto keys = table.Keys(name, keyColumn);
    if (keys.empty()) {
        // Without a row no character could ever be raised.
        table.RequireRows(!target.empty(), name, "costs");
        return;
    }
    std::vector<ProgressConfig::ProgressParameters> list;
    list.reserve(keys.size());
    for (const auto* key : keys) list.push_back({table.KeyInt(*key), table.Int(*key, priceColumn)});
    target = std::move(list);
}

std::int32_t Price(const std::vector<ProgressConfig::ProgressParameters>& list, std::int32_t value) {
    for (const auto& p : list)
        if (p.ProgressValue == value) return p.Price;
    return 0;
}

}  // namespace

ProgressConfig ProgressConfig::FromJson(const nlohmann::json& json, std::string_view source) {
    return ProgressConfig(ReadList(json, "_levelsProgressParameters", source),
                          ReadList(json, "_tiersProgressParameters", source));
}

ProgressConfig ProgressConfig::LoadFromFile(const std::filesystem::path& path) {
    return FromJson(ReadConfigJson(path), path.string());
}

void ProgressConfig::Construct(const BaseDataService& baseDataService) {
    TableDiagnostics diagnostics;
    Construct(baseDataService, diagnostics);
}

void ProgressConfig::Construct(const BaseDataService& baseDataService, TableDiagnostics& diagnostics) {
    const TableReader table(baseDataService, diagnostics);
    ReadTable(table, "Cost_LelUp", "Card_Level", "Level_Cost", _levelsProgressParameters);
    ReadTable(table, "Cost_TierUp", "Tier_Level", "Tier_Cards", _tiersProgressParameters);
}

std::int32_t ProgressConfig::GetProgressLevelPrice(std::int32_t level) const { return Price(_levelsProgressParameters, level); }
std::int32_t ProgressConfig::GetProgressTierPrice(std::int32_t tier) const { return Price(_tiersProgressParameters, tier); }

}  // namespace game::balance
