#pragma once
#include "game/battle/targeting/targeting_service.h"
#include "game/battle/team/unit_team.h"
#include "game/battle/unit_view.h"

namespace game::battle {

// A unit view stands where its transform is.
struct UnitViewTargetingTraits {
    static bool IsAlive(UnitView& unit) { return unit.IsAlive(); }
    static engine::scene::Vec3 Position(UnitView& unit) { return unit.Transform().Position(); }
};

// The battle's targeting: the two entries tell it their teams, each turn's attackers ask it.
class TargetingService final : public BasicTargetingService<UnitTeam, UnitView, UnitViewTargetingTraits> {};

}  // namespace game::battle
