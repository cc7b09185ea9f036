#pragma once
#include "engine/input/input_action.h"
#include "engine/signals/connection.h"
#include "game/slot_machine/i_slot_machine_view.h"

namespace game::slot_machine {

// The keyboard's way to the machine when no button has the keyboard focus: Spin (Space, Enter)
// clicks the spin button and Back (Escape) presses the stop button, exactly as the mouse would.
// Going through the buttons keeps one set of rules: a key is refused wherever a click is (a
// deactivated button, a hidden one, a turn still running, no battle), and a keyed spin pays the
// same price. Keys the machine cannot use pass on to whoever listens after it.
class SlotMachineKeys final {
public:
    // Below the keyboard focus (which presses a focused button instead) and any overlay.
    static constexpr int kPriority = 10;

    // Without actions (headless tests, simulations) it listens to nothing.
    SlotMachineKeys(engine::input::InputActions* actions, ISlotMachineView& view);

private:
    bool Handle(engine::input::InputAction action);

    ISlotMachineView& _view;
    engine::signals::Connection _subscription;
};

}  // namespace game::slot_machine
