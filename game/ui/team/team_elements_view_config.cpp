/*
 * Reads the strip's badge list from its JSON record and finds a badge template by element.
 * FromRecord checks each entry while building the list, so Find can stop at the first match.
 */
#include "game/ui/team/team_elements_view_config.h"

#include <algorithm>
#include <string>

namespace game::ui::team {

const combat::ViewTemplate* TeamElementsViewConfig::Find(combat::ElementType element) const {
    for (const auto& e : elementViews) {
        if (e.elementType == element) return &e.viewTemplate;
    }
    return nullptr;
}

TeamElementsViewConfig TeamElementsViewConfig::FromRecord(const engine::data::Field& record) {
    record.RejectUnknown({"elementViews"});
    TeamElementsViewConfig config;
    for (const auto& entry : record["elementViews"].Elements()) {
        entry.RejectUnknown({"elementType", "template"});
        Entry e;
        e.elementType = entry["elementType"].AsEnum<combat::ElementType>();
        e.viewTemplate.name = entry.Get<std::string>("template");
        if (e.viewTemplate.Empty()) entry["template"].Fail("a badge needs a template");
        // Asked before the entry is added, so Find sees only the earlier entries and an entry
        // cannot clash with itself.
        if (config.Find(e.elementType)) entry["elementType"].Fail("a second badge of this element is never shown");
        config.elementViews.push_back(std::move(e));
    }
    return config;
}

}  // namespace game::ui::team
