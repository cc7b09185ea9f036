#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/di/inject.h"
#include "engine/scene/math.h"
#include "game/battle/formation/formation.h"
#include "game/battle/formation/formation_config.h"
#include "game/battle/formation/formation_factory.h"
#include "game/economy/roster/i_team_service.h"

namespace game::battle {

// Places formations from the configuration: the default one for the player's side, a named one
// for an enemy team. The factory makes each one from its template.
class FormationService final : public economy::IFormationService {
public:
    using Inject = engine::di::Inject<FormationConfig&, IFormationFactory&>;
    using Interfaces = engine::di::Interfaces<economy::IFormationService>;

    FormationService(const FormationConfig& formationConfig, IFormationFactory& formationFactory)
        : _formationConfig(formationConfig), _formationFactory(formationFactory) {}

    // The default formation at this place.
    std::shared_ptr<economy::IFormation> CreateFormation(const engine::scene::Vec3& position,
                                                         const engine::scene::Quat& rotation) override;
    std::shared_ptr<Formation> CreateDefaultFormation(const engine::scene::Vec3& position,
                                                      const engine::scene::Quat& rotation);

    // The formation named by an enemy team, placed like the player's. The team's identifier column
    // is optional, so a team without one, or naming one that does not exist, stands in the
    // default formation at the given rotation: the enemy side asks with a 180-degree turn about
    // the vertical axis, so the default formation faces the heroes. An unknown identifier is
    // logged once.
    std::shared_ptr<Formation> CreateFormation(const std::optional<std::string>& id,
                                               const engine::scene::Vec3& position,
                                               const engine::scene::Quat& rotation);

    void RemoveFormation(economy::IFormation& formation) { formation.Dispose(); }

private:
    const FormationConfig& _formationConfig;
    IFormationFactory& _formationFactory;
    std::set<std::string, std::less<>> _reportedIds;
};

}  // namespace game::battle
