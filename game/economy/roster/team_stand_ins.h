/*
 * Implements the team and formation interfaces with plain objects that hold what they are given
 * and expose it through getters. Each of the two factories builds a new shared object per call and
 * keeps no track of it.
 */
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/di/inject.h"
#include "game/economy/roster/i_team_service.h"

// Stand-ins for the battle's unit team, formation and their factories until the battle arrives:
// a team that only remembers what it was made of.
namespace game::economy {

class UnitTeamStandIn final : public IUnitTeam {
public:
    UnitTeamStandIn(UnitDataList unitsDatas, std::vector<combat::StatModificationList> unitsStats)
        : _unitsDatas(std::move(unitsDatas)), _unitsStats(std::move(unitsStats)) {}

    const UnitDataList& UnitsDatas() const { return _unitsDatas; }
    const std::vector<combat::StatModificationList>& UnitsStats() const { return _unitsStats; }
    bool Disposed() const { return _disposed; }
    // Only sets the flag; the units and stats can still be read afterwards.
    void Dispose() override { _disposed = true; }

private:
    // The list is this team's own, but the units in it are shared with the roster. A later
    // level-up is visible here, while the stats stay as they were at creation.
    UnitDataList _unitsDatas;
    std::vector<combat::StatModificationList> _unitsStats;
    bool _disposed = false;
};

class UnitTeamFactoryStandIn final : public IUnitTeamFactory {
public:
    std::shared_ptr<IUnitTeam> Create(const UnitDataList& unitsDatas,
                                      std::vector<combat::StatModificationList> unitsStats) override {
        // Copies the list, so a later change of the active team does not alter a team already
        // created.
        return std::make_shared<UnitTeamStandIn>(unitsDatas, std::move(unitsStats));
    }
};

class FormationStandIn final : public IFormation {
public:
    FormationStandIn(const combat::Vec3& position, const combat::Quat& rotation)
        : _position(position), _rotation(rotation) {}
    const combat::Vec3& Position() const { return _position; }
    const combat::Quat& Rotation() const { return _rotation; }
    void Dispose() override {}

private:
    combat::Vec3 _position;
    combat::Quat _rotation;
};

class FormationServiceStandIn final : public IFormationService {
public:
    using Interfaces = engine::di::Interfaces<IFormationService>;
    std::shared_ptr<IFormation> CreateFormation(const combat::Vec3& position, const combat::Quat& rotation) override {
        return std::make_shared<FormationStandIn>(position, rotation);
    }
};

}  // namespace game::economy
