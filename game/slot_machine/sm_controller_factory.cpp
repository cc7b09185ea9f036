/*
 * Chooses the controller type for a team; the setting is read at each Create, and the container
 * builds the object.
 */
#include "game/slot_machine/sm_controller_factory.h"

#include "game/slot_machine/sm_controller_joint_rows.h"
#include "game/slot_machine/sm_controller_separated_rows.h"

namespace game::slot_machine {

std::unique_ptr<ISMController> SMControllerCustomFactory::Create() const {
    if (_config.useJointRows) return _container.Instantiate<SMControllerJointRows>();
    return _container.Instantiate<SMControllerSeparatedRows>();
}

}  // namespace game::slot_machine
