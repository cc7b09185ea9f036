/*
 * Builds unit teams for the economy code, which asks through its own interface and so needn't know
 * the battle's UnitTeam. The battle services arrive once, in the constructor; each Create call
 * adds the unit data and stats of one team.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/di/inject.h"
#include "engine/loop/main_loop.h"
#include "engine/scene/world.h"
#include "game/battle/team/unit_team.h"
#include "game/battle/units_manager.h"
#include "game/economy/roster/i_team_service.h"

namespace game::battle {

// Makes the battle's unit teams for both sides; the units come from the one units manager.
class UnitTeamFactory final : public economy::IUnitTeamFactory {
public:
    using Inject = engine::di::Inject<UnitsManager&, engine::loop::MainLoop&, engine::scene::World*>;
    using Interfaces = engine::di::Interfaces<economy::IUnitTeamFactory>;

    UnitTeamFactory(UnitsManager& unitsManager, engine::loop::MainLoop& loop, engine::scene::World* world)
        : _unitsManager(unitsManager), _loop(loop), _world(world) {}

    std::shared_ptr<economy::IUnitTeam> Create(const economy::UnitDataList& unitsDatas,
                                               std::vector<combat::StatModificationList> unitsStats) override {
        return std::make_shared<UnitTeam>(_unitsManager, _loop.Tasks(), _world, unitsDatas, std::move(unitsStats));
    }

private:
    // Borrowed, not owned: the manager, loop and world must outlive the factory, which uses them
    // at each Create.
    UnitsManager& _unitsManager;
    engine::loop::MainLoop& _loop;
    engine::scene::World* _world;
};

}  // namespace game::battle
