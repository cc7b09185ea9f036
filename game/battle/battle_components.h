#pragma once
#include "engine/animation/state_behaviour.h"
#include "engine/scene/component_registry.h"

namespace game::battle {

// Names the battle's components for template files ("UnitView", "UnitModel").
void RegisterBattleComponents(engine::scene::ComponentRegistry& registry);

}  // namespace game::battle
