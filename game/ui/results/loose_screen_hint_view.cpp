/*
 * Turns a press of the go button into a callback that carries the stored tab. The click handler
 * reads that tab at press time, so a hint set after the view is enabled needs no new subscription.
 */
#include "game/ui/results/loose_screen_hint_view.h"

#include "engine/scene/field_reader.h"

namespace game::ui {

void LooseScreenHintView::SetHitInfoInfo(const LooseScreenHintInfo& hintInfo) {
    _screenType = hintInfo.screenType;
    _hintTextValue = hintInfo.hintText;
    if (_hintText) _hintText->SetText(_hintTextValue);
    if (_background) _background->sprite = hintInfo.hintBackground;
}

void LooseScreenHintView::OnEnable() {
    if (_goButton) _goConnection = _goButton->ConnectClick([this] { _onGoButtonClick.Invoke(_screenType); });
}

void LooseScreenHintView::OnDisable() { _goConnection.Reset(); }

void LooseScreenHintView::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadRef("background", _background);
    fields.ReadRef("goButton", _goButton);
    fields.ReadRef("hintText", _hintText);
}

}  // namespace game::ui
