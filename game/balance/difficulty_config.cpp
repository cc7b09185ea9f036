/*
 * Fills the per-level records and the four energy numbers from two sources. FromRecord builds them
 * from the asset document; Construct then lays the balance table over them, replacing the whole
 * level list when the table has level rows and setting the energy numbers in either case.
 * GetDifficultyParameters searches whatever list is in place at that moment, so it has to run
 * after Construct if the table's levels are wanted.
 */
#include "game/balance/difficulty_config.h"

#include "engine/data/document.h"
#include "engine/log/log.h"
#include "game/balance/log_texts.h"
#include "game/balance/table_reader.h"

namespace game::balance {

namespace {

using engine::data::Field;

// An empty text is "none" in the asset, as an empty cell is in the table.
std::optional<std::string> OptionalText(const Field& j, std::string_view field) {
    auto text = j.Get<std::string>(field);
    return text.empty() ? std::nullopt : std::optional<std::string>(std::move(text));
}

}  // namespace

DifficultyConfig DifficultyConfig::FromRecord(const Field& root) {
    // A field has to be named here as well as read below, or an asset that carries it is refused.
    root.RejectUnknown({"_difficultiesParameters", "_fullEnergyAmount", "_refillEnergyAmount", "_refillEnergyTime",
                        "_rewardRefillEnergyAmount"});
    const auto nonNegative = engine::data::NonNegative<std::int32_t>();
    std::vector<DifficultyParameters> list;
    for (const Field& j : root["_difficultiesParameters"].Elements()) {
        j.RejectUnknown({"Level", "RewardId", "EnvironmentAreaId", "EnemyDamage", "EnemyHealthPoints",
                         "EnemiesTeamsIds", "BossTeamId", "BossRageAmount", "CurrenciesAmount",
                         "CurrencyCoefficientFromDamageToEnemy", "CurrencyCoefficientFromDamageToBoss"});
        DifficultyParameters d;
        d.Level = j.Get<std::int32_t>("Level", nonNegative);
        d.RewardId = OptionalText(j, "RewardId");
        d.EnvironmentAreaId = OptionalText(j, "EnvironmentAreaId");
        d.EnemyDamage = j.Get<float>("EnemyDamage");
        d.EnemyHealthPoints = j.Get<float>("EnemyHealthPoints");
        d.EnemiesTeamsIds = j.Get<std::vector<std::string>>("EnemiesTeamsIds");
        d.BossTeamId = OptionalText(j, "BossTeamId");
        d.BossRageAmount = j.Get<float>("BossRageAmount");
        for (const auto& [name, amount] : j["CurrenciesAmount"].Members()) {
            auto type = model::ParseCurrencyType(name);
            // The next line dereferences type, so this relies on Fail not returning.
            if (!type) amount.Fail("no currency is called \"" + name + "\"");
            d.CurrenciesAmount[*type] = amount.AsInt<std::int32_t>(nonNegative);
        }
        d.CurrencyCoefficientFromDamageToEnemy = j.Get<float>("CurrencyCoefficientFromDamageToEnemy");
        d.CurrencyCoefficientFromDamageToBoss = j.Get<float>("CurrencyCoefficientFromDamageToBoss");
        list.push_back(std::move(d));
    }
    // The constructor takes the levels alone, so the energy numbers start at their member defaults
    // and are set one by one afterwards.
    DifficultyConfig config(std::move(list));
    config._fullEnergyAmount = root.Get<std::int32_t>("_fullEnergyAmount", nonNegative);
    config._refillEnergyAmount = root.Get<std::int32_t>("_refillEnergyAmount", nonNegative);
    config._refillEnergyTime = root.Get<std::int32_t>("_refillEnergyTime", nonNegative);
    config._rewardRefillEnergyAmount = root.Get<std::int32_t>("_rewardRefillEnergyAmount", nonNegative);
    return config;
}

DifficultyConfig DifficultyConfig::LoadFromFile(const std::filesystem::path& path) {
    // The loaded document is a temporary that lasts until the end of this statement, which is long
    // enough because the result owns its strings.
    return FromRecord(engine::data::Document::Load(path).Root());
}

void DifficultyConfig::Construct(const BaseDataService& baseDataService) {
    TableDiagnostics diagnostics;
    Construct(baseDataService, diagnostics);
}

void DifficultyConfig::Construct(const BaseDataService& baseDataService, TableDiagnostics& diagnostics) {
    const TableReader table(baseDataService, diagnostics);
    const auto keys = table.Keys("Difficulty", "Level");
    // Without key cells the levels already held stay. Otherwise the new list is built aside and
    // moved in at the end, so an exception halfway leaves the old levels whole.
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
            d.CurrenciesAmount = {{model::CurrencyType::Soft, table.Int(*key, "Slot_Coins")},
                                  {model::CurrencyType::Energy, table.Int(*key, "Slot_Energy")}};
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
    // Tests the member rather than keys: an empty table passes as long as the asset supplied
    // levels.
    table.RequireRows(!_difficultiesParameters.empty(), "Difficulty", "levels");
    _fullEnergyAmount = table.GlobalInt("Full_Energy", "Difficulty");
    _refillEnergyAmount = table.GlobalInt("Refill_Energy", "Difficulty");
    _refillEnergyTime = table.GlobalInt("Refill_ETime", "Difficulty");
    _rewardRefillEnergyAmount = table.GlobalInt("NoEnergyRestore", "Difficulty");
}

// One pass looks for the exact level and remembers the highest row on the way, so the rows may be
// in any order. With rows 0, 1 and 3, level 1 gets its own row, level 7 gets row 3, and levels 2
// and -1 get an empty record.
DifficultyConfig::DifficultyParameters DifficultyConfig::GetDifficultyParameters(std::int32_t level) const {
    const DifficultyParameters* highest = nullptr;
    for (const auto& d : _difficultiesParameters) {
        if (d.Level == level) return d;
        if (!highest || d.Level > highest->Level) highest = &d;
    }
    // An exact match has already returned, so a level below the highest lies in a gap or before
    // the first row. The null test comes first because an empty list leaves highest unset.
    if (!highest || level < highest->Level) return {};
    if (!_pastLastRowLogged) {
        // Mutable, because this method is const; the flag is kept per object.
        _pastLastRowLogged = true;
        engine::log::Warning(log_texts::kPastLastDifficultyRow, level, highest->Level);
    }
    return *highest;
}

}  // namespace game::balance
