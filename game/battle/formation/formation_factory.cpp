/*
 * Hands the template, position and rotation to the container, which builds the formation.
 */
#include "game/battle/formation/formation_factory.h"

#include "engine/di/container.h"

namespace game::battle {

std::shared_ptr<Formation> FormationFactory::Create(const FormationTemplate& formation,
                                                    const engine::scene::Vec3& position,
                                                    const engine::scene::Quat& rotation) {
    // The three arguments match the Formation constructor's order; a change there has to be
    // followed here.
    return _container.Instantiate<Formation>(formation, position, rotation);
}

}  // namespace game::battle
