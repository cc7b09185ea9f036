/*
 * Binds three view classes to names in the component registry. Renaming one here means renaming it
 * in the template files that use it.
 */
#include "game/combat/views/combat_views.h"

#include "game/combat/views/multi_vfx_effect.h"
#include "game/combat/views/projectile_view.h"
#include "game/combat/views/vfx_view.h"

namespace game::combat {

void RegisterCombatViews(engine::scene::ComponentRegistry& registry) {
    registry.Register<ProjectileView>("ProjectileView");
    registry.Register<VFXView>("VFXView");
    registry.Register<MultiVFXEffect>("MultiVFXEffect");
}

}  // namespace game::combat
