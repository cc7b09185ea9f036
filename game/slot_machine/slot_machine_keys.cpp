/*
 * Turns key presses into the pointer events and submits that the slot machine's buttons already
 * answer to. Both handlers fetch the button from the view at the moment of the key, test it with
 * Usable and return true only after passing something to it; false leaves the key to later
 * listeners.
 */
#include "game/slot_machine/slot_machine_keys.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/pointer_event.h"

namespace game::slot_machine {

SlotMachineKeys::SlotMachineKeys(engine::input::InputActions* actions, ISlotMachineView& view,
                                 engine::input::InputKeys* keys, const engine::input::KeyboardFocus* focus)
    : _view(view), _focus(focus) {
    if (actions != nullptr)
        _subscription = actions->Subscribe(kPriority, [this](engine::input::InputAction a) { return Handle(a); });
    if (keys != nullptr)
        _keys = keys->Subscribe(kPriority, [this](engine::input::KeyPress k) { return HandleKey(k); });
}

// The null test comes first, as a view may lack the button. Without a focus object the covered
// test is skipped and visibility alone decides.
bool SlotMachineKeys::Usable(const ui::Button* button) const {
    if (button == nullptr || !button->GameObject().ActiveInHierarchy()) return false;
    return _focus == nullptr || !_focus->Covered(button);
}

bool SlotMachineKeys::Handle(engine::input::InputAction action) {
    engine::ui::PointerEvent key;
    if (action == engine::input::InputAction::Spin) {
        SMSpinButton* spin = _view.SpinButton();
        if (!Usable(spin)) return false;
        // A click only: a key has no hold, so it never starts auto-spin by itself.
        spin->OnPointerClick(key);
        return true;
    }
    if (action == engine::input::InputAction::Back) {
        SMDisableAutoSpinButton* stop = _view.DisableAutoSpinButton();
        // Escape means something else (closing a screen) while auto-spin is off.
        if (!Usable(stop) || !stop->IsAvailable()) return false;
        // The stop button gets a whole press, down then up, since the service connects to its
        // press rather than to a click.
        stop->OnPointerDown(key);
        stop->OnPointerUp(key);
        return true;
    }
    return false;
}

bool SlotMachineKeys::HandleKey(engine::input::KeyPress key) {
    if (key.key != engine::input::Key::B) return false;
    SMBetButton* bet = _view.BetButton();
    if (!Usable(bet)) return false;
    bet->Submit();
    return true;
}

}  // namespace game::slot_machine
