/*
 * Mirrors the pool of bars with drawn ones, slot i for pool index i. Each frame the root lets the
 * service ease the fills and place the anchors, then hides the views of free bars and writes each
 * used bar's state into its view. Views are made on first use and kept when the bar is freed, so a
 * later bar with the same data takes over the same object.
 */
#include "game/ui/feedback/views/progress_bar_view.h"

#include <string>

#include "engine/log/log.h"
#include "engine/scene/field_reader.h"
#include "engine/ui/ui_fields.h"
#include "game/ui/feedback/log_texts.h"

namespace game::ui::feedback {

void ProgressBarView::Awake() {
    if (!_slider) _slider = GameObject().GetComponent<engine::ui::Slider>();
    _rect = GameObject().GetComponent<engine::ui::RectTransform>();
}

void ProgressBarView::Apply(const ProgressBarState& bar) {
    if (_rect) _rect->SetAnchoredPosition(bar.anchor.canvasPosition);
    // Only a change is passed on. The root calls Apply for hidden bars too, so one that comes back
    // on screen is switched on again here.
    if (GameObject().ActiveSelf() != bar.anchor.onScreen) GameObject().SetActive(bar.anchor.onScreen);
    if (_slider) {
        if (_slider->MaxValue() != bar.maxValue || _slider->MinValue() != 0.0f) _slider->SetRange(0.0f, bar.maxValue);
        _slider->logic.SetValueWithoutNotify(bar.value);
    }
    if (_label) {
        if (_label->Text() != bar.label) _label->SetText(bar.label);
        _label->color = bar.labelActive ? _activeLabelColor : _inActiveLabelColor;
    }
    // The last number drawn is kept so that no string is built while the level stands still; it
    // starts at -1, so a first level of 1 is written.
    if (_level && _shownLevel != bar.level) {
        _shownLevel = bar.level;
        _level->SetText(std::to_string(bar.level));
    }
    if (_crown && _crown->ActiveSelf() != bar.crownShown) _crown->SetActive(bar.crownShown);
}

void ProgressBarView::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadRef("slider", _slider);
    fields.ReadObject("crown", _crown);
    fields.ReadRef("label", _label);
    fields.ReadRef("level", _level);
    fields.Read("activeLabelColor", _activeLabelColor);
    fields.Read("inActiveLabelColor", _inActiveLabelColor);
}

void ProgressBarServiceView::Bind(ProgressBarService& service, const FeedbackViewContext& context) {
    _service = &service;
    _context = context;
}

ProgressBarView* ProgressBarServiceView::ViewAt(std::size_t index) const {
    return index < _slots.size() ? _slots[index].view.Get() : nullptr;
}

void ProgressBarServiceView::LateUpdate(float deltaTime) {
    if (!_service) return;
    // Easing and placing come first, so the views below show this frame's values and not the last
    // one's.
    _service->Tick(deltaTime);
    _service->FollowUnits(_camera.Current(*_context.world));
    const auto bars = _service->Bars();
    if (_slots.size() < bars.size()) _slots.resize(bars.size());
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const ProgressBarState& bar = bars[i];
        Slot& slot = _slots[i];
        if (!bar.inUse) {
            if (auto* view = slot.view.Get(); view && view->GameObject().ActiveSelf()) view->GameObject().SetActive(false);
            continue;
        }
        // A pool slot taken by a bar of another type gets that type's look.
        if (slot.data != bar.data || (!slot.view && !slot.broken)) {
            if (auto* old = slot.view.Get()) _context.world->Destroy(old->GameObject());
            // Emptied before the exits below, which leave the slot without a view.
            slot.view = nullptr;
            slot.data = bar.data;
            slot.broken = false;
            if (!bar.data) continue;
            auto& object = _context.Make(bar.data->view, GameObject());
            slot.view = object.GetComponent<ProgressBarView>();
            if (!slot.view) {
                engine::log::Error(log_texts::kViewTemplateBroken, bar.data->view, "ProgressBarView");
                // Keeps the template from being made and logged again every frame; a change of
                // data clears it.
                slot.broken = true;
                _context.world->Destroy(object);
                continue;
            }
        }
        if (auto* view = slot.view.Get()) view->Apply(bar);
    }
}

}  // namespace game::ui::feedback
