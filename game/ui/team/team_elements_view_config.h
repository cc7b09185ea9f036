#pragma once
#include <string_view>
#include <vector>

#include "engine/data/field.h"
#include "game/combat/abilities/ability_types.h"
#include "game/combat/abilities/view_spawner.h"

namespace game::ui::team {

inline constexpr std::string_view kTeamElementsViewConfigFile = "config/team_elements_view_config.json";

// config/team_elements_view_config.json: the strip's badge template of each element, by view
// template name (templates/<name>.json):
//   {"elementViews": [{"elementType": "Fire", "template": "team/element_fire"}, ...]}
struct TeamElementsViewConfig {
    struct Entry {
        combat::ElementType elementType = combat::ElementType::Earth;
        combat::ViewTemplate viewTemplate;
    };
    std::vector<Entry> elementViews;

    // Null when the element has no badge.
    const combat::ViewTemplate* Find(combat::ElementType element) const;

    // Every entry with a template, and no element twice.
    static TeamElementsViewConfig FromRecord(const engine::data::Field& record);
};

}  // namespace game::ui::team
