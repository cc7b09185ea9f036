#pragma once
#include "engine/di/inject.h"
#include "engine/input/input_action.h"
#include "engine/signals/connection.h"
#include "game/slot_machine/i_slot_machine_view.h"

namespace game::slot_machine {

// The keyboard's way to the machine: Spin (Space, Enter) clicks the spin button and Back
// (Escape) presses the stop button, as the pointer would, but only while that button is shown
// and available and only when no focused button took the key first (the keyboard focus hears
// keys before this).
class SMSpinKeys {
public:
    static constexpr int kPriority = 0;

    using Inject = engine::di::Inject<engine::input::InputActions*, ISlotMachineView&>;
    SMSpinKeys(engine::input::InputActions* actions, ISlotMachineView& view);

    // True when the key reached a button.
    bool Handle(engine::input::InputAction action);

private:
    ISlotMachineView& _view;
    engine::signals::Connection _subscription;
};

}  // namespace game::slot_machine
