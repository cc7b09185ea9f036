/*
 * Stands in for a drawn slot machine: it builds real button components on bare scene objects and
 * keeps each row's state as plain data. SetRowActivities fills the rows, then Spin waits out the
 * configured spin time and writes where each row stopped. The buttons come either from the view's
 * own objects or from the main menu.
 */
#include "game/slot_machine/headless_slot_machine_view.h"

#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "game/slot_machine/log_texts.h"

namespace game::slot_machine {

MenuSpinButtons TakeMenuSpinButtons(ui::IMainMenuScreen* mainMenu) {
    ui::Button* button = mainMenu ? mainMenu->GetMenuButton(ui::MainMenuButtonType::SpinButton) : nullptr;
    if (!button) {
        // A missing menu or button is only logged; the caller gets an empty pair and must cope
        // with having no spin button.
        engine::log::Warning(log_texts::kNoMenuSpinButton);
        return {};
    }
    // The machine's button may sit on a child over the menu button (the shipped dice does): an
    // object's first pointer handler takes all its clicks, so the two cannot share one object.
    const auto& object = button->GameObject();
    MenuSpinButtons taken{object.GetComponentInChildren<SMSpinButton>(true),
                          object.GetComponentInChildren<SMEnableAutoSpinButton>(true)};
    // The menu outlives the battle: a battle that ended during auto-spin left it greyed, and each
    // battle starts with a live spin button, as a view's own would be.
    if (taken.spin) taken.spin->Activated();
    return taken;
}

HeadlessSlotMachineView::HeadlessSlotMachineView(engine::scene::World& world, engine::tasks::Scheduler& scheduler,
                                                 engine::signals::SignalBus& signalBus,
                                                 const SMViewConfig& viewConfig, ui::IMainMenuScreen* mainMenu,
                                                 bool overrideSpinButton)
    : _world(world), _scheduler(scheduler), _viewConfig(viewConfig) {
    engine::scene::SceneObject& root = world.CreateObject("SlotMachineView");
    _root = root;
    auto& bet = root.CreateChild("BetButton").AddComponent<SMBetButton>();
    bet.Construct(signalBus);
    _betButton = bet;
    auto& spin = root.CreateChild("SpinButton").AddComponent<SMEnableAutoSpinButton>();
    // One component fills both roles: the same object is stored as the spin button and as the
    // button that enables auto-spin.
    _spinButton = static_cast<SMSpinButton&>(spin);
    _enableAutoSpinButton = spin;
    auto& stop = root.CreateChild("DisableAutoSpinButton").AddComponent<SMDisableAutoSpinButton>();
    stop.SetActive(false);
    _disableAutoSpinButton = stop;
    if (overrideSpinButton) {
        // The view's own button stays under the root but inactive, and both references are
        // replaced, possibly by null when the menu offers none.
        spin.SetActive(false);
        const MenuSpinButtons menu = TakeMenuSpinButtons(mainMenu);
        _spinButton = menu.spin;
        _enableAutoSpinButton = menu.enableAutoSpin;
    }
}

HeadlessSlotMachineView::~HeadlessSlotMachineView() {
    *_alive = false;
    // Takes the view's own buttons along, as they are children of the root; menu buttons lie
    // outside it and remain. The root may already be gone, hence the check.
    if (auto* root = _root.Get()) _world.DestroyImmediate(*root);
}

void HeadlessSlotMachineView::SetRowActivities(int rowIndex, std::span<const SMActivity> slotActivities) {
    if (rowIndex < 0) return;
    // Rows may be set in any order: setting row 2 first grows the list to three, with rows 0 and 1
    // left at their defaults.
    if (static_cast<std::size_t>(rowIndex) >= _rows.size()) _rows.resize(static_cast<std::size_t>(rowIndex) + 1);
    Row& row = _rows[static_cast<std::size_t>(rowIndex)];
    row.duration = _viewConfig.RowDuration(rowIndex);
    row.cycles = _viewConfig.spinCyclesCount;
    row.items.assign(slotActivities.begin(), slotActivities.end());
}

engine::tasks::Task<void> HeadlessSlotMachineView::Spin(ActivityList combination) {
    // Kept in the coroutine's own frame, so it can still be read after the view is destroyed
    // during the delay.
    std::weak_ptr<bool> alive = _alive;
    const double end = _viewConfig.SpinEnd(static_cast<int>(combination.size()));
    co_await _scheduler.DelaySeconds(end);
    // Must come before any member is touched, since the view may no longer exist; such a spin is
    // not counted as finished.
    if (alive.expired()) co_return;
    for (std::size_t i = 0; i < combination.size(); ++i) {
        if (i >= _rows.size()) _rows.resize(i + 1);
        Row& row = _rows[i];
        row.currentActivity = combination[i];
        row.currentSpinCycle -= row.cycles;
        // Stays -1 when no item in the row has the drawn icon, which includes a row that was never
        // filled.
        row.stopIndex = -1;
        for (std::size_t k = 0; k < row.items.size(); ++k) {
            // Matches by icon and takes the first hit: icons A, B, B with B drawn stop at index 1.
            if (row.items[k]->icon == combination[i]->icon) {
                row.stopIndex = static_cast<int>(k);
                break;
            }
        }
    }
    ++_spinsFinished;
}

}  // namespace game::slot_machine
