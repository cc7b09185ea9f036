#pragma once
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/data/field.h"
#include "engine/di/inject.h"
#include "game/balance/base_data_service.h"
#include "game/balance/table_diagnostics.h"

namespace game::balance {

// Upgrade costs. A level row keyed k is the soft-currency price of raising a character from stored
// level k-1 to k ("Cost_LelUp"); a tier row keyed k the cards needed from tier k-1 to k
// ("Cost_TierUp").
class ProgressConfig {
public:
    // The project-wide container injects the table data service after binding the configurations.
    using ConstructInject = engine::di::Inject<BaseDataService&>;

    struct ProgressParameters {
        std::int32_t ProgressValue = 0;
        std::int32_t Price = 0;

        bool operator==(const ProgressParameters&) const = default;
    };

    ProgressConfig() = default;
    ProgressConfig(std::vector<ProgressParameters> levels, std::vector<ProgressParameters> tiers)
        : _levelsProgressParameters(std::move(levels)), _tiersProgressParameters(std::move(tiers)) {}

    // The asset's document; unknown fields, and numbers outside their type or range, are refused.
    static ProgressConfig FromRecord(const engine::data::Field& root);
    static ProgressConfig LoadFromFile(const std::filesystem::path& path);

    void Construct(const BaseDataService& baseDataService);
    void Construct(const BaseDataService& baseDataService, TableDiagnostics& diagnostics);

    const std::vector<ProgressParameters>& LevelsProgressParameters() const { return _levelsProgressParameters; }
    const std::vector<ProgressParameters>& TiersProgressParameters() const { return _tiersProgressParameters; }

    // 0 past the end of a table: there is nothing more to buy.
    std::int32_t GetProgressLevelPrice(std::int32_t level) const;
    std::int32_t GetProgressTierPrice(std::int32_t tier) const;

private:
    std::vector<ProgressParameters> _levelsProgressParameters;
    std::vector<ProgressParameters> _tiersProgressParameters;
};

}  // namespace game::balance
