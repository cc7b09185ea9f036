#include "game/slot_machine/slot_machine_keys.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/pointer_event.h"

namespace game::slot_machine {

namespace {
bool Shown(const ui::Button* button) { return button != nullptr && button->GameObject().ActiveInHierarchy(); }
}  // namespace

SlotMachineKeys::SlotMachineKeys(engine::input::InputActions* actions, ISlotMachineView& view) : _view(view) {
    if (actions != nullptr)
        _subscription = actions->Subscribe(kPriority, [this](engine::input::InputAction a) { return Handle(a); });
}

bool SlotMachineKeys::Handle(engine::input::InputAction action) {
    engine::ui::PointerEvent key;
    if (action == engine::input::InputAction::Spin) {
        SMSpinButton* spin = _view.SpinButton();
        if (!Shown(spin)) return false;
        // A click only: a key has no hold, so it never starts auto-spin by itself.
        spin->OnPointerClick(key);
        return true;
    }
    if (action == engine::input::InputAction::Back) {
        SMDisableAutoSpinButton* stop = _view.DisableAutoSpinButton();
        // Escape means something else (closing a screen) while auto-spin is off.
        if (!Shown(stop) || !stop->IsAvailable()) return false;
        stop->OnPointerDown(key);
        stop->OnPointerUp(key);
        return true;
    }
    return false;
}

}  // namespace game::slot_machine
