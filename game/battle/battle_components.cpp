#include "game/battle/battle_components.h"

#include "game/battle/unit_model.h"
#include "game/battle/unit_view.h"

namespace game::battle {

void RegisterBattleComponents(engine::scene::ComponentRegistry& registry) {
    registry.Register<UnitView>("UnitView");
    registry.Register<UnitModel>("UnitModel");
}

}  // namespace game::battle
