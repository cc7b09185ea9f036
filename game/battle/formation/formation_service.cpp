/*
 * Chooses a template from the configuration and has the factory make a formation of it at the
 * given place. The two-argument CreateFormation leads to the default formation; the one taking an
 * identifier tries the named formation first and falls back to the default.
 */
#include "game/battle/formation/formation_service.h"

#include "engine/log/log.h"
#include "game/battle/log_texts.h"

namespace game::battle {

std::shared_ptr<economy::IFormation> FormationService::CreateFormation(const engine::scene::Vec3& position,
                                                                       const engine::scene::Quat& rotation) {
    return CreateDefaultFormation(position, rotation);
}

std::shared_ptr<Formation> FormationService::CreateDefaultFormation(const engine::scene::Vec3& position,
                                                                    const engine::scene::Quat& rotation) {
    return _formationFactory.Create(_formationConfig._defaultFormation, position, rotation);
}

std::shared_ptr<Formation> FormationService::CreateFormation(const std::optional<std::string>& id,
                                                             const engine::scene::Vec3& position,
                                                             const engine::scene::Quat& rotation) {
    if (id && !id->empty()) {
        // The lookup gives null for an unknown identifier, which then falls through to the default
        // below.
        if (const auto* formation = _formationConfig.GetFormation(*id))
            return _formationFactory.Create(*formation, position, rotation);
        // insert reports true only for an identifier not yet in the set, so a team that returns
        // wave after wave does not repeat the error.
        if (_reportedIds.insert(*id).second) engine::log::Error(log_texts::kUnknownFormation, *id);
    }
    return _formationFactory.Create(_formationConfig._defaultFormation, position, rotation);
}

}  // namespace game::battle
