#include "game/balance/difficulty_config.h"

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "game/balance/config_json.h"
#include "game/balance/table_reader.h"

namespace game::balance {

namespace {

std::optional<std::string> OptionalText(const nlohmann::json& j, std::string_view field, std::string_view source) {
    auto text = RequireField<std::string>(j, field, source);
    return text.empty() ? std::nullopt : std::optional<std::string>(std::move(text));
}

}  // namespace

DifficultyConfig DifficultyConfig::FromJson(const nlohmann::json& json, std::string_view source) {
    std::vector<DifficultyParameters> list;
    const auto items = RequireList(json, "_difficultiesParameters", source);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string where = std::string(source) + " _difficultiesParameters[" + std::to_string(i) + "]";
        const auto& j = items[i];
        DifficultyParameters d;
        d.Level = RequireField<std::int32_t>(j, "Level", where);
        d.RewardId = OptionalText(j, "RewardId", where);
        d.EnvironmentAreaId = OptionalText(j, "EnvironmentAreaId", where);
        d.EnemyDamage = RequireField<float>(j, "EnemyDamage", where);
        d.EnemyHealthPoints = RequireField<float>(j, "EnemyHealthPoints", where);
        d.EnemiesTeamsIds = RequireField<std::vector<std::string>>(j, "EnemiesTeamsIds", where);
        d.BossTeamId = OptionalText(j, "BossTeamId", where);
        d.BossRageAmount = RequireField<float>(j, "BossRageAmount", where);
        const auto amounts = RequireField<std::map<std::string, std::int32_t>>(j, "CurrenciesAmount", where);
        for (const auto& [name, amount] : amounts) {
            auto type = economy::ParseCurrencyType(name);
            if (!type) throw ConfigError(where + ": the field \"CurrenciesAmount\" names an unknown currency \"" + name + "\"");
            d.CurrenciesAmount[*type] = amount;
        }
        d.CurrencyCoefficientFromDamageToEnemy = RequireField<float>(j, "CurrencyCoefficientFromDamageToEnemy", where);
        d.CurrencyCoefficientFromDamageToBoss = RequireField<float>(j, "CurrencyCoefficientFromDamageToBoss", where);
        list.push_back(std::move(d));
    }
    DifficultyConfig config(std::move(list));
    config._fullEnergyAmount = RequireField<std::int32_t>(json, "_fullEnergyAmount", source);
    config._refillEnergyAmount = RequireField<std::int32_t>(json, "_refillEnergyAmount", source);
    config._refillEnergyTime = RequireField<std::int32_t>(json, "_refillEnergyTime", source);
    config._rewardRefillEnergyAmount = RequireField<std::int32_t>(json, "_rewardRefillEnergyAmount", source);
    return config;
}

DifficultyConfig DifficultyConfig::LoadFromFile(const std::filesystem::path& path) {
    return FromJson(ReadConfigJson(path), path.string());
}

void DifficultyConfig::Construct(const BaseDataService& baseDataService) {
    TableDiagnostics diagnostics;
    Construct(baseDataService, diagnostics);
}

void DifficultyConfig::Construct(const BaseDataService& baseDataService, TableDiagnostics& diagnostics) {
    const TableReader table(baseDataService, diagnostics);
    const auto keys = table.Keys("Difficulty", "Level");
    if (!keys.empty()) {
        std::vector<DifficultyParameters> list;
        list.reserve(keys.size());
        for (const auto* key : keys) {
            DifficultyParameters d;
            d.Level = table.KeyInt(*key);
            d.RewardId = table.Text(*key, "Reward");
            d.EnvironmentAreaId = table.Text(*key, "Biom");
            d.EnemyDamage = table.DoubleAsSingle(*key, "Enemy_Dmg");
            d.EnemyHealthPoints = table.DoubleAsSingle(*key, "Enemy_HP");
            d.EnemiesTeamsIds = table.Texts(*key, "Enemy_Team_ID");
            d.BossTeamId = table.Text(*key, "Enemy_Team_Boss_ID");
            d.BossRageAmount = table.DoubleAsSingle(*key, "Boss_Rage");
            d.CurrenciesAmount = {{economy::CurrencyType::Soft, table.Int(*key, "Slot_Coins")},
                                  {economy::CurrencyType::Energy, table.Int(*key, "Slot_Energy")}};
            d.CurrencyCoefficientFromDamageToEnemy = table.DoubleAsSingle(*key, "Dmg_to_Coin");
            d.CurrencyCoefficientFromDamageToBoss = table.DoubleAsSingle(*key, "Dmg_to_Coin_Boss");
            // A regular stage of this level would have no team to choose from.
            if (d.EnemiesTeamsIds.empty())
                diagnostics.Error(TableIssue::About("Difficulty", "the level has no regular enemy team")
                                      .AtRow(key->Value(), key->Origin().line)
                                      .AtColumn("Enemy_Team_ID"));
            list.push_back(std::move(d));
        }
        _difficultiesParameters = std::move(list);
    }
    table.RequireRows(!_difficultiesParameters.empty(), "Difficulty", "levels");
    _fullEnergyAmount = table.GlobalInt("Full_Energy", "Difficulty");
    _refillEnergyAmount = table.GlobalInt("Refill_Energy", "Difficulty");
    _refillEnergyTime = table.GlobalInt("Refill_ETime", "Difficulty");
    _rewardRefillEnergyAmount = table.GlobalInt("NoEnergyRestore", "Difficulty");
}

DifficultyConfig::DifficultyParameters DifficultyConfig::GetDifficultyParameters(std::int32_t level) const {
    const DifficultyParameters* highest = nullptr;
    for (const auto& d : _difficultiesParameters) {
        if (d.Level == level) return d;
        if (!highest || d.Level > highest->Level) highest = &d;
    }
    if (!highest || level < highest->Level) return {};
    if (!_pastLastRowLogged) {
        _pastLastRowLogged = true;
        engine::log::Warning("Level {} is past the last Difficulty row; level {} is played from now on", level,
                             highest->Level);
    }
    return *highest;
}

}  // namespace game::balance
