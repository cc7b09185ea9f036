#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/field.h"
#include "engine/scene/math.h"

namespace game::battle {

// A designer-set formation: where each unit stands (point i is unit i's place) and the point the
// camera follows, both relative to the formation's root. Each point faces the root's way.
struct FormationTemplate {
    std::vector<engine::scene::Vec3> formationPoints;
    engine::scene::Vec3 followPoint{};
};

// Needs at least one point; every point is a position [x, y, z].
void FromField(const engine::data::Field& field, FormationTemplate& formation);

class FormationConfig {
public:
    FormationTemplate _defaultFormation;
    std::map<std::string, FormationTemplate, std::less<>> _formations;

    // Null for an identifier with no formation.
    const FormationTemplate* GetFormation(std::string_view id) const;

    // The player's default formation needs a point per hero of the active team.
    static constexpr std::size_t kDefaultFormationPoints = 3;
    static FormationConfig FromRecord(const engine::data::Field& root);
};

inline constexpr std::string_view kFormationConfigFile = "config/formation_config.json";

}  // namespace game::battle
