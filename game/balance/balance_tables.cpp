#include "game/balance/balance_tables.h"

#include "game/balance/convert.h"

namespace game::balance {

namespace {

// The key cell of a row, for its table and line; null when the row did not come from a text table.
const StringParameter* KeyCell(const BaseDataService& data, std::string_view key, std::string_view keyColumn) {
    return data.GetParameterWithTags({key, keyColumn});
}

TableIssue AtKey(const StringParameter* keyCell, std::string fallbackTable, std::string key, std::string column,
                 std::string problem) {
    auto issue =
        TableIssue::About(keyCell ? std::string(keyCell->Origin().table) : std::move(fallbackTable), std::move(problem));
    issue.AtRow(std::move(key), keyCell ? keyCell->Origin().line : 0).AtColumn(std::move(column));
    return issue;
}

}  // namespace

void ConstructBalanceConfigs(const BaseDataService& data, CharactersConfig& characters, EnemiesConfig& enemies,
                             DifficultyConfig& difficulty, ProgressConfig& progress, TableDiagnostics& diagnostics) {
    characters.Construct(data, diagnostics);
    enemies.Construct(data, diagnostics);
    difficulty.Construct(data, diagnostics);
    progress.Construct(data, diagnostics);
    CheckBalanceReferences(data, enemies, difficulty, diagnostics);
}

void CheckBalanceReferences(const BaseDataService& data, const EnemiesConfig& enemies,
                            const DifficultyConfig& difficulty, TableDiagnostics& diagnostics) {
    // A reference to an id that exists nowhere is an error: the battle would look it up and find an
    // empty record. What the game can still play through (a team without enemies, a level without
    // a boss team) is a warning.
    for (const auto& team : enemies.EnemiesTeamsParameters()) {
        const auto* key = KeyCell(data, team.Id, "Team_ID");
        if (team.EnemiesIds.empty())
            diagnostics.Warning(AtKey(key, "Enemy_Teams_Regular", team.Id, "Enemy_ID", "the team has no enemies"));
        for (const auto& enemy : team.EnemiesIds)
            if (!enemies.HasEnemy(enemy))
                diagnostics.Error(
                    AtKey(key, "Enemy_Teams_Regular", team.Id, "Enemy_ID", "no row of Enemies has the id \"" + enemy + "\""));
    }
    for (const auto& level : difficulty.DifficultiesesParameters()) {
        const std::string levelKey = Convert::ToString(level.Level);
        const auto* key = KeyCell(data, levelKey, "Level");
        for (const auto& team : level.EnemiesTeamsIds)
            if (!enemies.HasTeam(team))
                diagnostics.Error(
                    AtKey(key, "Difficulty", levelKey, "Enemy_Team_ID", "no enemy team has the id \"" + team + "\""));
        if (!level.BossTeamId)
            diagnostics.Warning(AtKey(key, "Difficulty", levelKey, "Enemy_Team_Boss_ID", "the level has no boss team"));
        else if (!enemies.HasTeam(*level.BossTeamId))
            diagnostics.Error(AtKey(key, "Difficulty", levelKey, "Enemy_Team_Boss_ID",
                                    "no enemy team has the id \"" + *level.BossTeamId + "\""));
    }
}

void BalanceTablesCheck::Construct(const BaseDataService& data, const EnemiesConfig& enemies,
                                   const DifficultyConfig& difficulty) {
    TableDiagnostics diagnostics;
    CheckBalanceReferences(data, enemies, difficulty, diagnostics);
}

}  // namespace game::balance
