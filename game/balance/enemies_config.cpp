/*
 * Builds the enemy and team lists from the asset document, then lets Construct replace either list
 * when the table has rows for it. Regular and boss teams share one list, regular ones first, and
 * the lookups scan it from the front, so this order decides which row a repeated id gives. Lookups
 * return copies, and HasEnemy and HasTeam tell a missing id from a record that is merely empty.
 */
#include "game/balance/enemies_config.h"

#include <algorithm>
#include <map>

#include "engine/data/document.h"
#include "game/balance/table_reader.h"

namespace game::balance {

EnemiesConfig EnemiesConfig::FromRecord(const engine::data::Field& root) {
    root.RejectUnknown({"_enemiesParameters", "_enemiesTeamsParameters"});
    std::vector<EnemyParameters> enemies;
    for (const engine::data::Field& j : root["_enemiesParameters"].Elements()) {
        j.RejectUnknown({"Id", "DamageCoefficient", "HealthPointsCoefficient"});
        enemies.push_back(
            {j.Get<std::string>("Id"), j.Get<float>("DamageCoefficient"), j.Get<float>("HealthPointsCoefficient")});
    }
    std::vector<EnemiesTeamParameters> teams;
    for (const engine::data::Field& j : root["_enemiesTeamsParameters"].Elements()) {
        j.RejectUnknown({"Id", "FormationId", "EnemiesIds"});
        EnemiesTeamParameters t;
        t.Id = j.Get<std::string>("Id");
        auto formation = j.Get<std::string>("FormationId");
        // An empty formation text leaves FormationId absent, the same state as for an empty table
        // cell.
        if (!formation.empty()) t.FormationId = std::move(formation);
        t.EnemiesIds = j.Get<std::vector<std::string>>("EnemiesIds");
        teams.push_back(std::move(t));
    }
    return EnemiesConfig(std::move(enemies), std::move(teams));
}

EnemiesConfig EnemiesConfig::LoadFromFile(const std::filesystem::path& path) {
    return FromRecord(engine::data::Document::Load(path).Root());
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
    // emplace keeps the first row of an id repeated within the table, which is also the row a
    // front-to-back lookup meets first. The map has to be filled before the boss ids join teamIds,
    // or each boss id would be found in it and reported as a duplicate.
    for (const auto* id : teamIds) regular.emplace(id->Value(), id);
    for (const auto* id : bossIds) {
        if (auto it = regular.find(id->Value()); it != regular.end())
            diagnostics.Warning(TableIssue::About("Enemy_Teams_Bosses", "the team id is also in Enemy_Teams_Regular (line " +
                                                                            std::to_string(it->second->Origin().line) +
                                                                            "), whose row every lookup finds")
                                    .AtRow(id->Value(), id->Origin().line)
                                    .AtColumn("Team_ID"));
    }
    // With regular teams T1, T2 and bosses T2, B1 the list becomes T1, T2, T2, B1, and a search
    // for T2 stops at the regular row.
    teamIds.insert(teamIds.end(), bossIds.begin(), bossIds.end());

    // The two lists are replaced independently, so table enemies can end up beside asset teams.
    if (!enemyIds.empty()) {
        std::vector<EnemyParameters> list;
        list.reserve(enemyIds.size());
        for (const auto* id : enemyIds)
            list.push_back({id->Value(), table.DoubleAsSingle(*id, "Dmg"), table.DoubleAsSingle(*id, "HP")});
        _enemiesParameters = std::move(list);
    }
    // Boss ids are already included, so a table with bosses alone also replaces the asset's teams.
    if (!teamIds.empty()) {
        std::vector<EnemiesTeamParameters> list;
        list.reserve(teamIds.size());
        for (const auto* id : teamIds) list.push_back({id->Value(), table.Text(*id, "Formation_ID"), table.Texts(*id, "Enemy_ID")});
        _enemiesTeamsParameters = std::move(list);
    }
    // These test the members, so a list kept from the asset satisfies them even when its tables
    // are empty.
    table.RequireRows(!_enemiesParameters.empty(), "Enemies", "enemies");
    table.RequireRows(!_enemiesTeamsParameters.empty(), "Enemy_Teams_Regular", "enemy teams");
}

// Ids match by exact text, case included; a miss returns an empty Id and coefficients of 0.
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
