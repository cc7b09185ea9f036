#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/random/random.h"
#include "engine/scene/ref.h"
#include "engine/scene/world.h"
#include "engine/signals/signal_bus.h"
#include "engine/tasks/scheduler.h"
#include "engine/ui/tween.h"
#include "game/slot_machine/headless_slot_machine_view.h"
#include "game/slot_machine/i_slot_machine_view.h"
#include "game/slot_machine/sm_view_config.h"
#include "game/slot_machine/view/sm_combo_effects.h"
#include "game/slot_machine/view/sm_row_view.h"
#include "game/ui/i_main_menu_screen.h"

namespace engine::render {
class Image;
class TextLabel;
class TextEngine;
}  // namespace engine::render

namespace game::slot_machine {

// The drawn machine for windowed runs: a reel per row on a panel near the bottom of the screen,
// the bet, spin and stop buttons, the refill label and the combination effects. What lands is
// decided before the reels move; Spin only shows it.
//
//   Spin:  reel i starts spinStartDelay x (1 + 2 + ... + i) s after reel 0 and turns for
//          spinDuration + spinEndDelay x i s -> every reel stopped -> ability, then currency
//          combination effects started -> the task completes
class SlotMachineView final : public ISlotMachineView {
public:
    // `cosmetic` picks the reels' start faces only (never the shared seeded generator). With
    // overrideSpinButton, the view's spin button is hidden and the main menu's spin button's
    // components are used instead.
    SlotMachineView(engine::scene::World& world, engine::ui::TweenRunner& tweens, engine::tasks::Scheduler& scheduler,
                    engine::signals::SignalBus& signalBus, const SMViewConfig& viewConfig,
                    std::unique_ptr<engine::random::IRandom> cosmetic, engine::render::TextEngine* text = nullptr,
                    ui::IMainMenuScreen* mainMenu = nullptr, bool overrideSpinButton = false);
    ~SlotMachineView() override;
    SlotMachineView(const SlotMachineView&) = delete;
    SlotMachineView& operator=(const SlotMachineView&) = delete;

    void SetRowActivities(int rowIndex, std::span<const SMActivity> slotActivities) override;
    engine::tasks::Task<void> Spin(ActivityList combination) override;

    SMBetButton* BetButton() override { return _betButton.Get(); }
    SMSpinButton* SpinButton() override { return _spinButton.Get(); }
    SMEnableAutoSpinButton* EnableAutoSpinButton() override { return _enableAutoSpinButton.Get(); }
    SMDisableAutoSpinButton* DisableAutoSpinButton() override { return _disableAutoSpinButton.Get(); }

    void SetEnergyReceivedTimerText(std::string text) override;
    const std::string& EnergyReceivedTimerText() const override { return _energyReceivedTimerText; }

    const SMViewConfig& ViewConfig() const { return _viewConfig; }
    int RowCount() const { return static_cast<int>(_rows.size()); }
    SMRowView& Row(int index) { return *_rows[static_cast<std::size_t>(index)]; }
    engine::scene::SceneObject& Root() { return *_root.Get(); }

    // Thresholds of the combination effects.
    ComboType minComboType = ComboType::Combo2;
    ComboType softCurrencyComboType = ComboType::Combo2;  // kept for designers; no rule reads it
    ComboType maxComboType = ComboType::Combo3;

    // The effects the last spin started, in order.
    const std::vector<SMComboEffectPlay>& LastEffects() const { return _lastEffects; }

private:
    SMRowView& EnsureRow(int rowIndex);
    void LayOutRows();
    void PlayEffects(const ActivityList& combination);
    void Flash(engine::render::Image& glow, engine::ui::Color colour);

    engine::scene::World& _world;
    engine::ui::TweenRunner& _tweens;
    engine::tasks::Scheduler& _scheduler;
    const SMViewConfig& _viewConfig;
    std::unique_ptr<engine::random::IRandom> _cosmetic;
    engine::render::TextEngine* _text;
    engine::scene::Ref<engine::scene::SceneObject> _root;
    engine::scene::Ref<engine::scene::SceneObject> _reels;
    engine::scene::Ref<engine::render::Image> _maximumEffect;
    std::vector<engine::scene::Ref<engine::render::Image>> _rowEffects;
    engine::scene::Ref<engine::render::TextLabel> _refillLabel;
    engine::scene::Ref<SMBetButton> _betButton;
    engine::scene::Ref<SMSpinButton> _spinButton;
    engine::scene::Ref<SMEnableAutoSpinButton> _enableAutoSpinButton;
    engine::scene::Ref<SMDisableAutoSpinButton> _disableAutoSpinButton;
    std::vector<std::unique_ptr<SMRowView>> _rows;
    std::vector<SMComboEffectPlay> _lastEffects;
    std::string _energyReceivedTimerText;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game::slot_machine
