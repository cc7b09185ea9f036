/*
 * Subscribes one handler that turns the Spin and Back actions into calls on the slot machine, and
 * returns true just when it has acted on one.
 */
#include "game/shell/spin_keys.h"

#include "engine/input/input_action.h"
#include "game/slot_machine/slot_machine_service.h"

namespace game::shell {

SpinKeys::SpinKeys(engine::input::InputActions* actions, slot_machine::SlotMachineService& machine) {
    // Headless tests of the scene have no keyboard.
    if (!actions) return;
    // The handler keeps the machine by reference, so the machine must outlive the connection.
    _actions = actions->Subscribe(kPriority, [&machine](engine::input::InputAction action) {
        using engine::input::InputAction;
        if (action == InputAction::Spin && machine.IsActive() && !machine.IsAutoSpin()) {
            machine.Spin_Handler();
            return true;
        }
        if (action == InputAction::Back && machine.IsAutoSpin()) {
            machine.DisableAutoSpin();
            return true;
        }
        return false;
    });
}

}  // namespace game::shell
