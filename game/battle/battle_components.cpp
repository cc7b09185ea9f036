/*
 * Ties five component types to the strings the registry knows them by. Each string is spelled like
 * its type, and content written with a name depends on that spelling staying as it is here.
 */
#include "game/battle/battle_components.h"

#include "game/battle/camera/follow_camera_settings.h"
#include "game/battle/environment/environment_chunk.h"
#include "game/battle/environment/environment_visible_point.h"
#include "game/battle/unit_model.h"
#include "game/battle/unit_view.h"

namespace game::battle {

void RegisterBattleComponents(engine::scene::ComponentRegistry& registry) {
    registry.Register<UnitView>("UnitView");
    registry.Register<UnitModel>("UnitModel");
    registry.Register<EnvironmentChunk>("EnvironmentChunk");
    registry.Register<EnvironmentVisiblePoint>("EnvironmentVisiblePoint");
    registry.Register<FollowCameraSettings>("FollowCameraSettings");
}

}  // namespace game::battle
