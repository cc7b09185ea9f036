#pragma once
#include <memory>
#include <vector>

#include "game/combat/math_types.h"
#include "game/combat/stats/stat_modification.h"
#include "game/economy/roster/i_player_team_service.h"

// The seam between the roster and the battle: the battle's teams, formations and their factories
// (game/battle) implement these, and they are all the roster knows of them.
namespace game::economy {

// A battle team as the roster hands it out; the battle's UnitTeam implements it.
class IUnitTeam {
public:
    virtual ~IUnitTeam() = default;
    // Despawns the units, then disposes the formation.
    virtual void Dispose() = 0;
};

// Where a team stands; the battle's formation view implements it.
class IFormation {
public:
    virtual ~IFormation() = default;
    virtual void Dispose() = 0;
};

// Makes a battle team of these characters, unit i with stat list i.
class IUnitTeamFactory {
public:
    virtual ~IUnitTeamFactory() = default;
    virtual std::shared_ptr<IUnitTeam> Create(const UnitDataList& unitsDatas,
                                              std::vector<combat::StatModificationList> unitsStats) = 0;
};

class IFormationService {
public:
    virtual ~IFormationService() = default;
    // The default (player) formation at this place.
    virtual std::shared_ptr<IFormation> CreateFormation(const combat::Vec3& position, const combat::Quat& rotation) = 0;
};

// What a team entry of the battle asks its side for.
class ITeamService {
public:
    virtual ~ITeamService() = default;
    virtual std::shared_ptr<IUnitTeam> CreateUnitTeam() = 0;
    virtual std::shared_ptr<IFormation> CreateFormation(const combat::Vec3& pointPosition,
                                                        const combat::Quat& pointRotation) = 0;
    virtual void RemoveUnitTeam(IUnitTeam& unitTeam) = 0;
};

}  // namespace game::economy
