#include "game/balance/enemies_config.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "game/balance/config_json.h"
#include "game/balance/table_reader.h"

namespace game::balance {

EnemiesConfig EnemiesConfig::FromJson(const nlohmann::json& json, std::string_view source) {
    std::vector<EnemyParameters> enemies;
    const auto enemyItems = RequireList(json, "_enemiesParameters", source);
    for (std::size_t i = 0; i < enemyItems.size(); ++i) {
        const std::string where = std::string(source) + " _enemiesParameters[" + std::to_string(i) + "]";
        EnemyParameters p;
        p.Id = RequireField<std::string>(enemyItems[i], "Id", where);
        p.DamageCoefficient = RequireField<float>(enemyItems[i], "DamageCoefficient", where);
        p.HealthPointsCoefficient = RequireField<float>(enemyItems[i], "HealthPointsCoefficient", where);
        enemies.push_back(std::move(p));
    }
    std::vector<EnemiesTeamParameters> teams;
    const auto teamItems = RequireList(json, "_enemiesTeamsParameters", source);
    for (std::size_t i = 0; i < teamItems.size(); ++i) {
        const std::string where = std::string(source) + " _enemiesTeamsParameters[" + std::to_string(i) + "]";
        EnemiesTeamParameters t;
        t.Id = RequireField<std::string>(teamItems[i], "Id", where);
        auto formation = RequireField<std::string>(teamItems[i], "FormationId", where);
        if (!formation.empty()) t.FormationId = std::move(formation);
        t.EnemiesIds = RequireField<std::vector<std::string>>(teamItems[i], "EnemiesIds", where);
        teams.push_back(std::move(t));
    }
    return EnemiesConfig(std::move(enemies), std::move(teams));
}

EnemiesConfig EnemiesConfig::LoadFromFile(const std::filesystem::path& path) {
    return FromJson(ReadConfigJson(path), path.string());
}

void EnemiesConfig::Construct(const BaseDataService& baseDataService) {
    TableDiagnostics diagnostics;
    Construct(baseDataService, diagnostics);
}

void EnemiesConfig::Construct(const BaseDataService& baseDataService, TableDiagnostics& diagnostics) {
    const TableReader table(baseDataService, diagnostics);
    const auto enemyIds = table.Keys("Enemies", "ID");
    auto teamIds = table.Keys("Enemy_Teams_Regular", "Team_ID");
    const auto bossIds = table.Keys("Enemy_Teams_Bosses", "Team_ID");

    // A team id in both tables: both rows are listed, but every lookup finds the regular one.
    std::map<std::string_view, const StringParameter*> regular;
    for (const auto* id : teamIds) regular.emplace(id->Value(), id);
    for (const auto* id : bossIds) {
        if (auto it = regular.find(id->Value()); it != regular.end())
            diagnostics.Warning(TableIssue::About("Enemy_Teams_Bosses", "the team id is also in Enemy_Teams_Regular (line " +
                                                                            std::to_string(it->second->Origin().line) +
                                                                            "), whose row every lookup finds")
                                    .AtRow(id->Value(), id->Origin().line)
                                    .AtColumn("Team_ID"));
    }
    teamIds.insert(teamIds.end(), bossIds.begin(), bossIds.end());

    if (!enemyIds.empty()) {
        std::vector<EnemyParameters> list;
        list.reserve(enemyIds.size());
        for (const auto* id : enemyIds)
            list.push_back({id->Value(), table.DoubleAsSingle(*id, "Dmg"), table.DoubleAsSingle(*id, "HP")});
        _enemiesParameters = std::move(list);
    }
    if (!teamIds.empty()) {
        std::vector<EnemiesTeamParameters> list;
        list.reserve(teamIds.size());
        for (const auto* id : teamIds) list.push_back({id->Value(), table.Text(*id, "Formation_ID"), table.Texts(*id, "Enemy_ID")});
        _enemiesTeamsParameters = std::move(list);
    }
    table.RequireRows(!_enemiesParameters.empty(), "Enemies", "enemies");
    table.RequireRows(!_enemiesTeamsParameters.empty(), "Enemy_Teams_Regular", "enemy teams");
}

EnemiesConfig::EnemyParameters EnemiesConfig::GetEnemyParameters(std::string_view id) const {
    for (const auto& p : _enemiesParameters)
        if (p.Id == id) return p;
    return {};
}

EnemiesConfig::EnemiesTeamParameters EnemiesConfig::GetEnemiesTeamParameters(std::string_view id) const {
    for (const auto& t : _enemiesTeamsParameters)
        if (t.Id == id) return t;
    return {};
}

bool EnemiesConfig::HasEnemy(std::string_view id) const {
    return std::any_of(_enemiesParameters.begin(), _enemiesParameters.end(), [&](const auto& p) { return p.Id == id; });
}

bool EnemiesConfig::HasTeam(std::string_view id) const {
    return std::any_of(_enemiesTeamsParameters.begin(), _enemiesTeamsParameters.end(),
                       [&](const auto& t) { return t.Id == id; });
}

}  // namespace game::balance
