#pragma once
#include "engine/di/container.h"

namespace game::slot_machine {

// The slot machine in the battle scene's container: the service and the activity generator
// (single, created at start), the combination-controller factory, and the view (single). The
// configuration, the reels' timing and the main menu come from the containers above it.
// Headless runs (no screen reported) get the view that draws nothing; a run with a window gets
// the drawn reels.
class SlotMachineInstaller {
public:
    static void Install(engine::di::Container& container);
};

}  // namespace game::slot_machine
