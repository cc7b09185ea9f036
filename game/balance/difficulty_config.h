#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/field.h"
#include "engine/di/inject.h"
#include "game/balance/base_data_service.h"
#include "game/balance/table_diagnostics.h"
#include "game/model/currency_type.h"

namespace game::balance {

// Everything that depends on the level being played ("Difficulty", one row per 0-based level) and
// the energy economy (four single values of that table).
class DifficultyConfig {
public:
    // The project-wide container injects the table data service after binding the configurations.
    using ConstructInject = engine::di::Inject<BaseDataService&>;

    struct DifficultyParameters {
        std::int32_t Level = 0;
        std::optional<std::string> RewardId;
        std::optional<std::string> EnvironmentAreaId;
        float EnemyDamage = 0;
        float EnemyHealthPoints = 0;
        std::vector<std::string> EnemiesTeamsIds;  // candidate regular teams, in column order
        std::optional<std::string> BossTeamId;
        float BossRageAmount = 0;
        // Exactly Soft ("Slot_Coins") and Energy ("Slot_Energy").
        std::map<model::CurrencyType, std::int32_t> CurrenciesAmount;
        float CurrencyCoefficientFromDamageToEnemy = 0;
        float CurrencyCoefficientFromDamageToBoss = 0;

        bool operator==(const DifficultyParameters&) const = default;
    };

    DifficultyConfig() = default;
    explicit DifficultyConfig(std::vector<DifficultyParameters> difficulties) : _difficultiesParameters(std::move(difficulties)) {}

    // The asset's document; unknown fields, and numbers outside their type or range, are refused.
    static DifficultyConfig FromRecord(const engine::data::Field& root);
    static DifficultyConfig LoadFromFile(const std::filesystem::path& path);

    void Construct(const BaseDataService& baseDataService);
    void Construct(const BaseDataService& baseDataService, TableDiagnostics& diagnostics);

    const std::vector<DifficultyParameters>& DifficultiesesParameters() const { return _difficultiesParameters; }
    std::int32_t FullEnergyAmount() const { return _fullEnergyAmount; }
    std::int32_t RefillEnergyAmount() const { return _refillEnergyAmount; }
    std::int32_t RefillEnergyTime() const { return _refillEnergyTime; }  // minutes
    std::int32_t RewardRefillEnergyAmount() const { return _rewardRefillEnergyAmount; }

    // The first record of that level. A level past the last row gets the highest row (logged once),
    // so an endless player keeps fighting the hardest level instead of a level of nothing; any other
    // level without a row gets an empty record.
    DifficultyParameters GetDifficultyParameters(std::int32_t level) const;

private:
    std::vector<DifficultyParameters> _difficultiesParameters;
    std::int32_t _fullEnergyAmount = 0;
    std::int32_t _refillEnergyAmount = 0;
    std::int32_t _refillEnergyTime = 0;
    std::int32_t _rewardRefillEnergyAmount = 50;
    mutable bool _pastLastRowLogged = false;
};

}  // namespace game::balance
