#pragma once
#include <memory>

#include "game/model/unit_data.h"

namespace game::ui::team {

// Opens the character info window on a character. Without one bound, the screen pushes the window
// on its own navigator and hands it the character.
class ICharacterInfoOpener {
public:
    virtual ~ICharacterInfoOpener() = default;
    virtual void OpenCharacterInfo(const std::shared_ptr<model::UnitData>& unit) = 0;
};

}  // namespace game::ui::team
