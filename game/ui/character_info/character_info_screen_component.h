#pragma once
#include "engine/scene/component.h"
#include "game/economy/roster/i_player_team_service.h"

namespace game::ui {

// One part of the character window (the header, the tabs, the ability slots): it draws the
// character it is given and listens to its own controls only while the window is shown.
class CharacterInfoScreenComponent : public engine::scene::Component {
public:
    const economy::UnitDataPtr& ActiveUnit() const { return _activeUnit; }
    virtual void SetActiveUnit(const economy::UnitDataPtr& unit) { _activeUnit = unit; }
    // Attaching twice keeps one listener; detaching drops it.
    virtual void Subscribe(bool /*subscribed*/) {}

protected:
    economy::UnitDataPtr _activeUnit;
};

}  // namespace game::ui
