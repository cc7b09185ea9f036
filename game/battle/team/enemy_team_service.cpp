/*
 * Picks the enemy team for the level and stage, keeps the choice as a saved id, and builds units
 * and formation from that id. The id in the progress service is what links the calls, so
 * CreateFormation matches the team only after that team has been created.
 */
#include "game/battle/team/enemy_team_service.h"

#include "engine/log/log.h"
#include "game/battle/team/log_texts.h"

namespace game::battle {

void EnemyTeamService::DrawTeamId() {
    const auto id = _gameBalanceService.GetEnemyTeamId(_gameProgressService.Level(), _gameProgressService.IsBossStage());
    if (!id) engine::log::Error(team_log_texts::kNoEnemyTeam, _gameProgressService.Level(),
                                _gameProgressService.IsBossStage());
    _gameProgressService.SetLastEnemyTeamId(id.value_or(""));
}

std::shared_ptr<economy::IUnitTeam> EnemyTeamService::NextUnitTeam() {
    DrawTeamId();
    return CreateUnitTeam();
}

std::shared_ptr<economy::IUnitTeam> EnemyTeamService::CreateUnitTeam() {
    if (_gameProgressService.LastEnemyTeamId().empty()) DrawTeamId();
    // A saved id the tables no longer hold (an older save, changed tables) would field an empty
    // team, a wave nobody can win or lose: it is dropped and another drawn.
    const std::string& saved = _gameProgressService.LastEnemyTeamId();
    if (!saved.empty() && _gameBalanceService.GetEnemiesIds(saved).empty()) {
        // The set lets each unknown id be logged once per service. The warning comes before the id
        // is cleared, as `saved` may refer to the stored string.
        if (_reportedIds.insert(saved).second) engine::log::Warning(team_log_texts::kUnknownEnemyTeam, saved);
        _gameProgressService.SetLastEnemyTeamId("");
        DrawTeamId();
    }
    // Read again, since a redraw above may have changed it.
    const std::string teamId = _gameProgressService.LastEnemyTeamId();
    const std::int32_t level = _gameProgressService.Level();
    economy::UnitDataList records;
    std::vector<combat::StatModificationList> stats;
    if (!teamId.empty()) {
        for (auto& record : _gameBalanceService.GetEnemiesUnitDatas(teamId, level)) {
            // Stats are read before the record is moved from on the next line. Both lists grow
            // together, so stats[i] belongs to records[i].
            stats.push_back(_gameBalanceService.GetEnemyStats(record.Id(), record.Level()));
            records.push_back(std::make_shared<model::UnitData>(std::move(record)));
        }
    }
    // Without a team id both lists are empty, and the factory is still asked for a team.
    return _unitTeamFactory.Create(records, std::move(stats));
}

std::shared_ptr<economy::IFormation> EnemyTeamService::CreateFormation(const combat::Vec3& position,
                                                                       const combat::Quat& rotation) {
    const std::string& teamId = _gameProgressService.LastEnemyTeamId();
    const std::optional<std::string> formationId =
        teamId.empty() ? std::nullopt : _gameBalanceService.GetFormationId(teamId);
    return _formationService.CreateFormation(formationId, position, rotation);
}

}  // namespace game::battle
