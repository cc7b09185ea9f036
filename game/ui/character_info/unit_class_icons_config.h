#pragma once
#include <string>
#include <vector>

#include "engine/data/field.h"
#include "game/model/class_type.h"

namespace game::ui {

struct UnitClassIcon {
    model::ClassType unitClass = model::ClassType::None;
    std::string icon;  // a sprite under the art folder
};

// GameConfig's "unitClassIconsConfig": the icon the character window shows for each class.
//   [{"unitClass": "Paladin", "icon": "art/icons/ability_defence.svg"}, ...]
struct UnitClassIconsConfig {
    std::vector<UnitClassIcon> icons;

    // The icon of the first entry for the class; null when it has none.
    const std::string* FindIcon(model::ClassType unitClass) const;

    static UnitClassIconsConfig FromRecord(const engine::data::Field& record);
};

}  // namespace game::ui
