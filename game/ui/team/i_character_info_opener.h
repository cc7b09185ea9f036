#pragma once
#include <memory>

#include "game/model/unit_data.h"

namespace game::ui::team {

// Pushes the character info window and hands it the character. Bound where the window is built;
// without it the info button only logs.
class ICharacterInfoOpener {
public:
    virtual ~ICharacterInfoOpener() = default;
    virtual void OpenCharacterInfo(const std::shared_ptr<model::UnitData>& unit) = 0;
};

}  // namespace game::ui::team
