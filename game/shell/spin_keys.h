#pragma once
#include "engine/di/inject.h"
#include "engine/signals/connection.h"

namespace engine::input {
class InputActions;
}
namespace game::slot_machine {
class SlotMachineService;
}

namespace game::shell {

// The keyboard's part of the battle: Space or Enter spins as the spin button would (only while
// the machine is ready for a spin, and not under auto-spin), Escape ends auto-spin as the stop
// button would. A button that holds the keyboard focus takes the keys first.
class SpinKeys {
public:
    using Inject = engine::di::Inject<engine::input::InputActions*, slot_machine::SlotMachineService&>;
    // Priority below the keyboard focus's.
    static constexpr int kPriority = 0;

    SpinKeys(engine::input::InputActions* actions, slot_machine::SlotMachineService& machine);

private:
    engine::signals::Connection _actions;
};

}  // namespace game::shell
