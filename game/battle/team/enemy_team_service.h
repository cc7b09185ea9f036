#pragma once
#include <memory>
#include <set>
#include <string>

#include "engine/di/inject.h"
#include "game/balance/game_balance_service.h"
#include "game/battle/formation/formation_service.h"
#include "game/economy/game_progress_service.h"
#include "game/economy/roster/i_team_service.h"

namespace game::battle {

class IEnemyTeamService : public economy::ITeamService {
public:
    // The next wave's team: a fresh draw for the level and stage, saved, then made.
    virtual std::shared_ptr<economy::IUnitTeam> NextUnitTeam() = 0;
};

// The enemy side's teams, chosen from the difficulty table. The chosen team's id is saved, so a
// restarted game meets the same team it left; only NextUnitTeam draws again.
class EnemyTeamService final : public IEnemyTeamService {
public:
    using Inject = engine::di::Inject<economy::IUnitTeamFactory&, balance::GameBalanceService&,
                                      economy::GameProgressService&, FormationService&>;
    using Interfaces = engine::di::Interfaces<IEnemyTeamService, economy::ITeamService>;

    EnemyTeamService(economy::IUnitTeamFactory& unitTeamFactory, const balance::GameBalanceService& gameBalanceService,
                     economy::GameProgressService& gameProgressService, FormationService& formationService)
        : _unitTeamFactory(unitTeamFactory),
          _gameBalanceService(gameBalanceService),
          _gameProgressService(gameProgressService),
          _formationService(formationService) {}

    std::shared_ptr<economy::IUnitTeam> NextUnitTeam() override;
    // The saved team when there is one the tables know; otherwise a fresh draw.
    std::shared_ptr<economy::IUnitTeam> CreateUnitTeam() override;
    // The saved team's formation (the default one, turned as asked, when it names none).
    std::shared_ptr<economy::IFormation> CreateFormation(const combat::Vec3& position,
                                                         const combat::Quat& rotation) override;
    void RemoveUnitTeam(economy::IUnitTeam& unitTeam) override { unitTeam.Dispose(); }

private:
    void DrawTeamId();

    economy::IUnitTeamFactory& _unitTeamFactory;
    const balance::GameBalanceService& _gameBalanceService;
    economy::GameProgressService& _gameProgressService;
    FormationService& _formationService;
    std::set<std::string, std::less<>> _reportedIds;
};

}  // namespace game::battle
