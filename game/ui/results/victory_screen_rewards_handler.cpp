/*
 * Lends slots from a shared pool to the rewards row and remembers them in _activeSlots, so that
 * the next showing, or ReturnSlots, can hand the same ones back.
 */
#include "game/ui/results/victory_screen_rewards_handler.h"

#include "engine/scene/field_reader.h"

namespace game::ui {

std::vector<engine::scene::SceneObject*> VictoryScreenRewardsHandler::PrepareSlots(std::size_t amount) {
    ReturnSlots();
    if (!_blanksPool) return {};
    for (std::size_t i = 0; i < amount; ++i) {
        engine::scene::SceneObject* slot = _blanksPool->GetPoolObject();
        // A pool that runs out shortens the row: asking for 5 with 3 to give returns 3, so callers
        // must check the size.
        if (!slot) break;
        slot->Transform().SetParent(&GameObject().Transform(), false);
        _activeSlots.push_back(slot);
    }
    return _activeSlots;
}

void VictoryScreenRewardsHandler::ReturnSlots() {
    if (_blanksPool) {
        for (auto* slot : _activeSlots) _blanksPool->ReturnPoolObject(*slot);
    }
    _activeSlots.clear();
}

void VictoryScreenRewardsHandler::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadRef("blanksPool", _blanksPool);
}

}  // namespace game::ui
