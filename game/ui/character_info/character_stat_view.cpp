/*
 * Shows one stat as two whole numbers and animates both labels when asked. Each label has its own
 * tween, so stopping or restarting one does not touch the other.
 */
#include "game/ui/character_info/character_stat_view.h"

#include <cmath>
#include <string>

#include "engine/scene/field_reader.h"
#include "engine/ui/rect_transform.h"

namespace game::ui {

namespace {

// Under the default rounding mode a half goes to the even neighbour: 2.5 gives "2" and 3.5 gives
// "4".
std::string Rounded(float value) { return std::to_string(static_cast<long long>(std::nearbyint(value))); }

}  // namespace

void CharacterStatView::SetValues(float amount, float gain) {
    if (_amountText) _amountText->SetText(Rounded(amount));
    if (_bonusText) _bonusText->SetText("+" + Rounded(gain));
}

void CharacterStatView::Punch() {
    PunchText(_amountText, _amountTween);
    PunchText(_bonusText, _bonusTween);
}

void CharacterStatView::PunchText(engine::render::TextLabel* text, engine::ui::Tween& tween) {
    if (!text) return;
    auto* rect = text->GetComponent<engine::ui::RectTransform>();
    if (!rect) return;
    // Back to scale 1 first, so quick repeated purchases do not build on a half-finished punch.
    engine::ui::StopPunch(tween, rect, {1, 1});
    if (!_tweens) return;
    engine::ui::PunchSettings settings;
    settings.force = {_force.x, _force.y};
    settings.duration = _duration;
    tween = engine::ui::DoPunchScale(*_tweens, *rect, settings);
}

void CharacterStatView::OnDestroy() {
    // The tweens work on the labels' rects, so they must not run on after the view is destroyed.
    _amountTween.Kill();
    _bonusTween.Kill();
}

void CharacterStatView::FromJson(engine::scene::FieldReader& fields) {
    fields.Read("statType", _statType);
    fields.ReadRef("amountText", _amountText);
    fields.ReadRef("bonusText", _bonusText);
    fields.Read("duration", _duration, engine::data::NonNegative<float>());
    fields.Read("force", _force);
}

}  // namespace game::ui
