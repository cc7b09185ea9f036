/*
 * Turns keyboard actions into the pointer events of a press on the view's buttons, asking the view
 * for the button at each key, so a button hidden or swapped since the last key is respected.
 */
#include "game/slot_machine/sm_spin_keys.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/pointer_event.h"
#include "game/slot_machine/sm_buttons.h"

namespace game::slot_machine {

namespace {

bool Usable(const ui::Button* button) {
    return button && button->GameObject().ActiveInHierarchy() && button->IsActiveAndEnabled() && button->IsAvailable();
}

}  // namespace

// With null actions nothing is subscribed and only direct Handle calls work. The lambda captures
// this, so the subscription is kept as a member.
SMSpinKeys::SMSpinKeys(engine::input::InputActions* actions, ISlotMachineView& view) : _view(view) {
    if (actions) _subscription = actions->Subscribe(kPriority, [this](engine::input::InputAction a) { return Handle(a); });
}

bool SMSpinKeys::Handle(engine::input::InputAction action) {
    engine::ui::PointerEvent event;
    if (action == engine::input::InputAction::Spin) {
        ui::Button* spin = _view.SpinButton();
        if (!Usable(spin)) return false;
        // A tap: no hold, so auto-spin stays as it was.
        spin->OnPointerDown(event);
        spin->OnPointerUp(event);
        spin->OnPointerClick(event);
        return true;
    }
    if (action == engine::input::InputAction::Back) {
        ui::Button* stop = _view.DisableAutoSpinButton();
        if (!Usable(stop)) return false;
        stop->OnPointerDown(event);
        stop->OnPointerUp(event);
        return true;
    }
    return false;
}

}  // namespace game::slot_machine
