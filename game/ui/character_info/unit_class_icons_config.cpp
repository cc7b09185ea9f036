/*
 * Reads the list that pairs character classes with icons and looks an icon up by class, scanning
 * in list order.
 */
#include "game/ui/character_info/unit_class_icons_config.h"

namespace game::ui {

// The pointer leads into the config's own entry, so it must not be kept after icons changes or the
// config is gone.
const std::string* UnitClassIconsConfig::FindIcon(model::ClassType unitClass) const {
    for (const auto& entry : icons)
        if (entry.unitClass == unitClass) return &entry.icon;
    return nullptr;
}

UnitClassIconsConfig UnitClassIconsConfig::FromRecord(const engine::data::Field& record) {
    UnitClassIconsConfig config;
    for (const engine::data::Field& element : record.Elements()) {
        element.RejectUnknown({"unitClass", "icon"});
        UnitClassIcon entry;
        entry.unitClass = element.Get<model::ClassType>("unitClass");
        entry.icon = element.Get<std::string>("icon");
        if (entry.icon.empty()) element["icon"].Fail("an icon is required");
        config.icons.push_back(std::move(entry));
    }
    return config;
}

}  // namespace game::ui
