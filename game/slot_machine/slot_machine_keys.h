#pragma once
#include "engine/input/input_action.h"
#include "engine/input/input_keys.h"
#include "engine/input/keyboard_focus.h"
#include "engine/signals/connection.h"
#include "game/slot_machine/i_slot_machine_view.h"

namespace game::slot_machine {

// The keyboard's way to the machine when no button has the keyboard focus: Spin (Space, Enter)
// clicks the spin button, Back (Escape) presses the stop button and B clicks the bet button,
// exactly as the mouse would. Going through the buttons keeps one set of rules: a key is refused
// wherever a click is (a deactivated button, a hidden one, one under a modal's backdrop, a turn
// still running, no battle), and a keyed spin pays the same price. Keys the machine cannot use
// pass on to whoever listens after it.
class SlotMachineKeys final {
public:
    // Below the keyboard focus (which presses a focused button instead), the screens and any
    // overlay.
    static constexpr int kPriority = 10;

    // Without actions and keys (headless tests, simulations) it listens to nothing; without a
    // focus nothing counts as covered.
    SlotMachineKeys(engine::input::InputActions* actions, ISlotMachineView& view,
                    engine::input::InputKeys* keys = nullptr, const engine::input::KeyboardFocus* focus = nullptr);

private:
    bool Handle(engine::input::InputAction action);
    bool HandleKey(engine::input::KeyPress key);
    bool Usable(const ui::Button* button) const;

    ISlotMachineView& _view;
    const engine::input::KeyboardFocus* _focus;
    engine::signals::Connection _subscription, _keys;
};

}  // namespace game::slot_machine
