#pragma once
#include "engine/scene/component_registry.h"

namespace game::combat {

// The attack kinds' pooled views as template files name them: "ProjectileView", "VFXView" and
// "MultiVFXEffect".
void RegisterCombatViews(engine::scene::ComponentRegistry& registry);

}  // namespace game::combat
