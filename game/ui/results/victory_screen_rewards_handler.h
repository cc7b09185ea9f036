#pragma once
#include <cstddef>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "game/ui/results/victory_screen_blanks_pool.h"

namespace game::ui {

// The row of empty slots that the boss reward's pieces fly into, one per piece, in order.
class VictoryScreenRewardsHandler final : public engine::scene::Component {
public:
    // The slots of an earlier showing go back to the pool first; then `amount` slots, each put
    // under this object, in order.
    std::vector<engine::scene::SceneObject*> PrepareSlots(std::size_t amount);
    // Every slot in use back to the pool.
    void ReturnSlots();

    const std::vector<engine::scene::SceneObject*>& ActiveSlots() const { return _activeSlots; }
    VictoryScreenBlanksPool* BlanksPool() const { return _blanksPool; }

    // blanksPool (a path).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    VictoryScreenBlanksPool* _blanksPool = nullptr;
    std::vector<engine::scene::SceneObject*> _activeSlots;
};

}  // namespace game::ui
