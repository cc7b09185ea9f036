/*
 * Builds the machine's panel in the scene, keeps one reel per row and plays a spin whose result is
 * already fixed. SetRowActivities fills the reels; Spin then starts them one after another, waits
 * until they have stopped and hands the combination to PlayEffects, which flashes the glows. The
 * flash tweens hold raw pointers to the glows, so they must be killed before the glows go. Spin
 * can be suspended while the view is destroyed, so it watches the _alive token and returns once
 * that has expired.
 */
#include "game/slot_machine/view/slot_machine_view.h"

#include "engine/render/image.h"
#include "engine/render/text_label.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/when_all.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game::slot_machine {

namespace {

using engine::ui::Color;
using engine::ui::LayoutRect;
using engine::ui::RectTransform;
using engine::ui::Vec2;

// Reel centres lie 120 + 16 = 136 units apart, so three reels take 2 x 136 + 120 = 392 of the 480
// units the reel area is wide.
constexpr float kItemSize = 120;
constexpr float kRowGap = 16;
constexpr float kEffectSeconds = 0.35f;  // one way of a flash; it fades in, then out

// The label ignores raycasts, so a tap on the text goes to the button under it.
engine::render::TextLabel& AddLabel(engine::scene::SceneObject& parent, engine::render::TextEngine* text,
                                    std::string name, std::string value, float size) {
    engine::scene::SceneObject& object = parent.CreateChild(std::move(name));
    object.AddComponent<RectTransform>().layout = LayoutRect::Stretch();
    auto& label = object.AddComponent<engine::render::TextLabel>();
    label.Construct(text);
    label.SetText(std::move(value));
    label.SetFontSize(size);
    label.SetBold(true);
    label.SetAlignment(engine::ui::HAlign::Center, engine::ui::VAlign::Middle);
    label.raycastTarget = false;
    return label;
}

template <class ButtonT>
ButtonT& AddButton(engine::scene::SceneObject& parent, std::string name, LayoutRect layout, Color colour) {
    engine::scene::SceneObject& object = parent.CreateChild(std::move(name));
    object.AddComponent<RectTransform>().layout = layout;
    auto& image = object.AddComponent<engine::render::Image>();
    image.sprite = "art/ui/button.svg";
    image.color = colour;
    return object.AddComponent<ButtonT>();
}

// Made inactive: Flash switches the glow on and its tween switches it off again. It takes no
// raycasts, so it can't block a tap while it shows.
engine::render::Image& AddGlow(engine::scene::SceneObject& parent, std::string name) {
    engine::scene::SceneObject& object = parent.CreateChild(std::move(name));
    object.AddComponent<RectTransform>().layout = LayoutRect::Stretch(-20, -20, -20, -20);
    auto& glow = object.AddComponent<engine::render::Image>();
    glow.sprite = "art/ui/glow.svg";
    glow.rasterSize = 256;
    glow.raycastTarget = false;
    object.SetActive(false);
    return glow;
}

}  // namespace

// The world, tween runner, scheduler and view configuration are kept by reference and must outlive
// the view. Reels aren't built here but in EnsureRow, once a row is first needed.
SlotMachineView::SlotMachineView(engine::scene::World& world, engine::ui::TweenRunner& tweens,
                                 engine::tasks::Scheduler& scheduler, engine::signals::SignalBus& signalBus,
                                 const SMViewConfig& viewConfig, std::unique_ptr<engine::random::IRandom> cosmetic,
                                 engine::render::TextEngine* text, ui::IMainMenuScreen* mainMenu,
                                 bool overrideSpinButton)
    : _world(world),
      _tweens(tweens),
      _scheduler(scheduler),
      _viewConfig(viewConfig),
      _cosmetic(std::move(cosmetic)),
      _text(text) {
    engine::scene::SceneObject& root = world.CreateObject("SlotMachineView");
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    canvas.sortingOrder = 5;
    root.AddComponent<RectTransform>().layout = LayoutRect::Stretch();
    _root = root;

    // The machine's panel, over the lower part of the portrait screen, ending above the main
    // menu's tab bar (the bottom 112 units of the 960-unit canvas) with a small gap.
    engine::scene::SceneObject& panel = root.CreateChild("Machine");
    // Pinned by its bottom edge, 120 units up, which leaves 8 units above the 112-unit tab bar.
    panel.AddComponent<RectTransform>().layout = LayoutRect::Pinned({0.5f, 1.0f}, {500, 290}, {0, -120}, {0.5f, 1.0f});
    auto& back = panel.AddComponent<engine::render::Image>();
    back.sprite = "art/ui/panel.svg";
    // Nine-sliced: stretched whole, the rounded corners of the 96-pixel panel would smear.
    back.type = engine::render::ImageType::Sliced;
    back.border = {24, 24, 24, 24};
    back.color = {0.25f, 0.2f, 0.35f, 0.95f};
    back.raycastTarget = false;
    engine::scene::SceneObject& reels = panel.CreateChild("Reels");
    // Its top edge clears the refill timer's band along the panel's top; its bottom stays above the buttons.
    reels.AddComponent<RectTransform>().layout = LayoutRect::Pinned({0.5f, 0.0f}, {480, kItemSize * 1.5f}, {0, 120});
    _reels = reels;
    _maximumEffect = AddGlow(reels, "MaximumEffect");

    engine::scene::SceneObject& refill = panel.CreateChild("EnergyReceivedTimer");
    refill.AddComponent<RectTransform>().layout = LayoutRect::Pinned({0.5f, 0.0f}, {240, 26}, {0, 15});
    _refillLabel = AddLabel(refill, text, "Text", "", 20);

    auto& bet = AddButton<SMBetButton>(panel, "BetButton", LayoutRect::Pinned({0.0f, 1.0f}, {150, 64}, {90, -44}),
                                       {0.55f, 0.75f, 1.0f, 1});
    bet.Construct(signalBus);
    bet.SetLabel(&AddLabel(bet.GameObject(), text, "Label", "BET X1", 26));
    _betButton = bet;
    auto& spin = AddButton<SMEnableAutoSpinButton>(panel, "SpinButton",
                                                   LayoutRect::Pinned({1.0f, 1.0f}, {190, 64}, {-110, -44}),
                                                   {1.0f, 0.75f, 0.3f, 1});
    AddLabel(spin.GameObject(), text, "Label", "SPIN", 30);
    // One component serves as both the spin and the auto-spin button; the cast picks the base type
    // that _spinButton refers to.
    _spinButton = static_cast<SMSpinButton&>(spin);
    _enableAutoSpinButton = spin;
    // Has the same place and size as the spin button, so the two must not show together; this one
    // starts hidden.
    auto& stop = AddButton<SMDisableAutoSpinButton>(panel, "DisableAutoSpinButton",
                                                    LayoutRect::Pinned({1.0f, 1.0f}, {190, 64}, {-110, -44}),
                                                    {1.0f, 0.4f, 0.35f, 1});
    AddLabel(stop.GameObject(), text, "Label", "STOP", 30);
    stop.SetActive(false);
    _disableAutoSpinButton = stop;
    // The constructor's argument decides here, not the field of the same name in _viewConfig. The
    // panel's own spin button stays in the scene, inactive, and both accessors now lead to the
    // menu's components; the stop button remains the panel's.
    if (overrideSpinButton) {
        spin.SetActive(false);
        const MenuSpinButtons menu = TakeMenuSpinButtons(mainMenu);
        _spinButton = menu.spin;
        _enableAutoSpinButton = menu.enableAutoSpin;
    }
}

SlotMachineView::~SlotMachineView() {
    // Expires first, so a Spin that resumes during or after the teardown returns without touching
    // members.
    _alive.reset();
    // The flash callbacks write to the glows through raw pointers, so their tweens have to end
    // before the rows and the root, which own those images, are destroyed.
    for (auto& glow : _rowEffects) {
        if (auto* g = glow.Get()) _tweens.KillTarget(g);
    }
    if (auto* g = _maximumEffect.Get()) _tweens.KillTarget(g);
    // Each row destroys its own scene objects, so the rows go while the root above them still
    // exists.
    _rows.clear();
    if (auto* root = _root.Get()) _world.DestroyImmediate(*root);
}

// Adds all missing rows up to rowIndex: asking for row 2 of an empty view makes rows 0, 1 and 2,
// the first two without items until they are set. The index must not be negative. Rows sit behind
// unique_ptr, so a returned reference, or a reel in mid-spin, stays valid when the vector grows.
SMRowView& SlotMachineView::EnsureRow(int rowIndex) {
    while (static_cast<int>(_rows.size()) <= rowIndex) {
        const int index = static_cast<int>(_rows.size());
        _rows.push_back(
            std::make_unique<SMRowView>(*_reels.Get(), index, _tweens, _scheduler, *_cosmetic, kItemSize));
        // Added in step with _rows, since PlayEffects uses one index for both vectors.
        _rowEffects.emplace_back(AddGlow(_rows.back()->EffectContainer(), "RowEffect"));
        LayOutRows();
    }
    return *_rows[static_cast<std::size_t>(rowIndex)];
}

// Centres the reels as a group, so each added row shifts the earlier ones: one reel sits at 0, two
// at -68 and 68, three at -136, 0 and 136.
void SlotMachineView::LayOutRows() {
    const float count = static_cast<float>(_rows.size());
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        const float x = (static_cast<float>(i) - (count - 1) / 2) * (kItemSize + kRowGap);
        if (auto* rect = _rows[i]->Root().GetComponent<RectTransform>()) rect->SetAnchoredPosition({x, 0});
    }
}

// Timing is copied to the reel here, so a later change of the configuration reaches it only with
// the next call.
void SlotMachineView::SetRowActivities(int rowIndex, std::span<const SMActivity> slotActivities) {
    if (rowIndex < 0) return;
    SMRowView& row = EnsureRow(rowIndex);
    row.SetDuration(static_cast<float>(_viewConfig.RowDuration(rowIndex)));
    row.SetCycles(_viewConfig.spinCyclesCount);
    row.SetItems(slotActivities);
}

// The combination is taken by value because the coroutine still reads it after its waits, when a
// caller's list could be gone.
engine::tasks::Task<void> SlotMachineView::Spin(ActivityList combination) {
    std::weak_ptr<bool> alive = _alive;
    std::vector<engine::tasks::Task<void>> reels;
    const double start = _scheduler.GameTime();
    for (std::size_t i = 0; i < combination.size(); ++i) {
        // Each reel waits one step longer than the one before: the waits add up. Waiting for the
        // reel's time from the spin's start keeps frame lengths from adding up with them.
        const double wait = start + _viewConfig.RowStart(static_cast<int>(i)) - _scheduler.GameTime();
        // Reel 0 has no wait and starts within the call. If reel 1, due at 0.2 s, only gets going
        // at 0.21 s, reel 2, due at 0.6 s, waits 0.39 s and is still on time.
        if (wait > 0) co_await _scheduler.DelaySeconds(wait);
        if (alive.expired()) co_return;
        reels.push_back(EnsureRow(static_cast<int>(i)).SpinTo(combination[i]));
    }
    co_await engine::tasks::WhenAll(std::move(reels));
    if (alive.expired()) co_return;
    PlayEffects(combination);
}

void SlotMachineView::PlayEffects(const ActivityList& combination) {
    _lastEffects = PlanComboEffects(combination, minComboType, maxComboType);
    for (const SMComboEffectPlay& play : _lastEffects) {
        const Color colour = SymbolColour(play.symbol);
        if (play.maximum) {
            // The groups share this glow and Flash restarts it, so if two of them reach the
            // maximum, the later one's colour is seen.
            if (auto* glow = _maximumEffect.Get()) Flash(*glow, colour);
        }
        if (!play.row) continue;
        for (std::size_t r = 0; r < _rows.size(); ++r) {
            if (_rows[r]->CurrentActivity() != play.symbol) continue;
            if (auto* glow = _rowEffects[r].Get()) Flash(*glow, colour);
        }
    }
}

// The running tween is killed before a new one starts; otherwise both would write the alpha and
// the older one's completion would hide the glow in mid-flash.
void SlotMachineView::Flash(engine::render::Image& glow, Color colour) {
    _tweens.KillTarget(&glow);
    glow.GameObject().SetActive(true);
    glow.color = colour;
    // Symbol colours come with alpha 1, which would show at full strength before the fade-in
    // begins.
    glow.color.a = 0;
    engine::render::Image* target = &glow;
    // Two yoyo loops take the alpha from 0 to 0.85 and back, 2 x 0.35 = 0.7 s in all. SetTarget is
    // what lets KillTarget find this tween.
    _tweens.To(0.0f, 0.85f, kEffectSeconds, [target](float a) { target->color.a = a; })
        .SetLoops(2, engine::ui::LoopType::Yoyo)
        .SetTarget(target)
        .OnComplete([target] { target->GameObject().SetActive(false); });
}

// The text is stored apart from the label, so the getter works even when the label is gone.
void SlotMachineView::SetEnergyReceivedTimerText(std::string text) {
    _energyReceivedTimerText = std::move(text);
    if (auto* label = _refillLabel.Get()) label->SetText(_energyReceivedTimerText);
}

}  // namespace game::slot_machine
