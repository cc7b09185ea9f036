/*
 * Reads the default formation and the named ones from a record and looks the named ones up by
 * identifier. Both kinds go through FromField, so they share its rules, and the default has to
 * meet a higher point count on top.
 */
#include "game/battle/formation/formation_config.h"

#include "engine/scene/math_fields.h"

namespace game::battle {

void FromField(const engine::data::Field& field, FormationTemplate& formation) {
    field.RejectUnknown({"formationPoints", "followPoint"});
    const auto points = field["formationPoints"];
    formation.formationPoints = points.As<std::vector<engine::scene::Vec3>>();
    if (formation.formationPoints.empty()) points.Fail("a formation needs at least one point");
    // Optional: without it the follow point is the formation's root itself.
    formation.followPoint = field.GetOr("followPoint", engine::scene::Vec3{});
}

// Searches by string_view without building a string, which the map's transparent std::less<>
// allows. The pointer leads into the map, so it must not outlive this configuration.
const FormationTemplate* FormationConfig::GetFormation(std::string_view id) const {
    auto it = _formations.find(id);
    return it == _formations.end() ? nullptr : &it->second;
}

FormationConfig FormationConfig::FromRecord(const engine::data::Field& root) {
    root.RejectUnknown({"_defaultFormation", "_formations"});
    FormationConfig config;
    const auto defaultField = root["_defaultFormation"];
    config._defaultFormation = defaultField.As<FormationTemplate>();
    // FromField is content with one point, so the larger minimum is tested here: two points are
    // refused, three pass.
    if (config._defaultFormation.formationPoints.size() < kDefaultFormationPoints)
        defaultField["formationPoints"].Fail("the default formation needs " + std::to_string(kDefaultFormationPoints) +
                                             " points, one per hero, but has " +
                                             std::to_string(config._defaultFormation.formationPoints.size()));
    for (auto& [id, field] : root["_formations"].Members()) {
        if (id.empty()) field.Fail("a formation identifier is empty");
        // emplace keeps the entry already there, so a repeated identifier would not replace the
        // first.
        config._formations.emplace(id, field.As<FormationTemplate>());
    }
    return config;
}

}  // namespace game::battle
