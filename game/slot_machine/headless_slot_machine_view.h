#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/world.h"
#include "engine/signals/signal_bus.h"
#include "engine/tasks/scheduler.h"
#include "game/slot_machine/i_slot_machine_view.h"
#include "game/slot_machine/sm_view_config.h"
#include "game/ui/i_main_menu_screen.h"

namespace game::slot_machine {

// The spin and auto-spin buttons of the main menu's spin button; both null when the menu has
// none (or there is no menu).
struct MenuSpinButtons {
    SMSpinButton* spin = nullptr;
    SMEnableAutoSpinButton* enableAutoSpin = nullptr;
};
MenuSpinButtons TakeMenuSpinButtons(ui::IMainMenuScreen* mainMenu);

// The machine without drawing, for headless runs, tests and the spin simulation: rows of
// symbols, the buttons as live components on scene objects of their own, and the refill text.
// A spin takes exactly as long in game time as the drawn reels do: it ends when the last reel
// would stop. One button spins on a click and switches auto-spin on when held; the stop button
// starts hidden.
class HeadlessSlotMachineView final : public ISlotMachineView {
public:
    // One reel: the symbols it shows, how long and how many turns it spins, and where it stopped.
    struct Row {
        ActivityList items;
        double duration = 0;
        int cycles = 0;
        int currentSpinCycle = 1;
        SMActivity currentActivity = nullptr;
        // The item it stopped on: the first whose icon is the symbol's, -1 when none is.
        int stopIndex = -1;
    };

    // With overrideSpinButton, the view's own spin button is hidden and the main menu's spin
    // button's components are used instead.
    HeadlessSlotMachineView(engine::scene::World& world, engine::tasks::Scheduler& scheduler,
                            engine::signals::SignalBus& signalBus, const SMViewConfig& viewConfig,
                            ui::IMainMenuScreen* mainMenu = nullptr, bool overrideSpinButton = false);
    ~HeadlessSlotMachineView() override;
    HeadlessSlotMachineView(const HeadlessSlotMachineView&) = delete;
    HeadlessSlotMachineView& operator=(const HeadlessSlotMachineView&) = delete;

    void SetRowActivities(int rowIndex, std::span<const SMActivity> slotActivities) override;
    engine::tasks::Task<void> Spin(ActivityList combination) override;

    SMBetButton* BetButton() override { return _betButton.Get(); }
    SMSpinButton* SpinButton() override { return _spinButton.Get(); }
    SMEnableAutoSpinButton* EnableAutoSpinButton() override { return _enableAutoSpinButton.Get(); }
    SMDisableAutoSpinButton* DisableAutoSpinButton() override { return _disableAutoSpinButton.Get(); }

    void SetEnergyReceivedTimerText(std::string text) override { _energyReceivedTimerText = std::move(text); }
    const std::string& EnergyReceivedTimerText() const override { return _energyReceivedTimerText; }

    const std::vector<Row>& Rows() const { return _rows; }
    const SMViewConfig& ViewConfig() const { return _viewConfig; }
    // Spins started and finished, for runs that count them.
    int SpinsFinished() const { return _spinsFinished; }

private:
    engine::scene::World& _world;
    engine::tasks::Scheduler& _scheduler;
    const SMViewConfig& _viewConfig;
    engine::scene::Ref<engine::scene::SceneObject> _root;
    engine::scene::Ref<SMBetButton> _betButton;
    engine::scene::Ref<SMSpinButton> _spinButton;
    engine::scene::Ref<SMEnableAutoSpinButton> _enableAutoSpinButton;
    engine::scene::Ref<SMDisableAutoSpinButton> _disableAutoSpinButton;
    std::vector<Row> _rows;
    std::string _energyReceivedTimerText;
    int _spinsFinished = 0;
    // A spin that outlives the view touches nothing of it when its wait ends.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game::slot_machine
