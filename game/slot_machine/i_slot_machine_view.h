#pragma once
#include <span>
#include <string>

#include "engine/tasks/task.h"
#include "game/slot_machine/sm_activity_asset.h"
#include "game/slot_machine/sm_buttons.h"

namespace game::slot_machine {

// The machine's view: one reel per row, the four buttons and the refill label. It holds no game
// logic: what lands is decided before the reels move.
class ISlotMachineView {
public:
    virtual ~ISlotMachineView() = default;

    // Row rowIndex shows these symbols from now on.
    virtual void SetRowActivities(int rowIndex, std::span<const SMActivity> slotActivities) = 0;
    // Turns the reels to the combination (one symbol per row); completes when every reel has
    // stopped and the combination effects have started.
    virtual engine::tasks::Task<void> Spin(ActivityList combination) = 0;

    // Null where the view has no such button (the main menu's spin button was asked for and the
    // menu has none).
    virtual SMBetButton* BetButton() = 0;
    virtual SMSpinButton* SpinButton() = 0;
    virtual SMEnableAutoSpinButton* EnableAutoSpinButton() = 0;
    virtual SMDisableAutoSpinButton* DisableAutoSpinButton() = 0;

    virtual void SetEnergyReceivedTimerText(std::string text) = 0;
    virtual const std::string& EnergyReceivedTimerText() const = 0;

    // Showing and hiding the machine do nothing.
    virtual void Show() {}
    virtual void Hide() {}
};

}  // namespace game::slot_machine
