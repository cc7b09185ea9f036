/*
 * Shows a tier as a row of stars and animates the ones that have just lit up. SetTier passes every
 * star its new state, and each star compares that with its last one to decide whether to grow.
 */
#include "game/ui/character_info/character_tier_stars_progress_view.h"

#include <algorithm>

#include "engine/scene/field_reader.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tweens.h"

namespace game::ui {

void TierStarView::SetEnabled(bool enabled) {
    // Has to be worked out before _enabled is overwritten, or no change would be seen.
    const bool lightsUp = enabled && !_enabled;
    _enabled = enabled;
    if (_enabledStar) _enabledStar->SetActive(enabled);
    if (_disabledStar) _disabledStar->SetActive(!enabled);
    auto* rect = _enabledStar ? _enabledStar->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) return;
    // Ends a growth still under way and restores full size, so a star told twice to be lit jumps
    // to its final scale instead of starting over.
    _grow.Kill();
    rect->SetScale({1, 1});
    if (lightsUp && _tweens && _animDuration > 0) {
        rect->SetScale({0, 0});
        _grow = engine::ui::DoUiScale(*_tweens, *rect, {1, 1}, _animDuration).SetEase(engine::ui::Ease::OutBack);
    }
}

void TierStarView::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadObject("disabledStar", _disabledStar);
    fields.ReadObject("enabledStar", _enabledStar);
    fields.Read("animDuration", _animDuration, engine::data::NonNegative<float>());
}

void CharacterTierStarsProgressView::SetTier(int tier) {
    // Every star off, then the first tier + 1 on; a star lit before stays lit without growing again.
    const int lit = std::clamp(tier + 1, 0, static_cast<int>(_tierStars.size()));
    for (int i = 0; i < static_cast<int>(_tierStars.size()); ++i) _tierStars[static_cast<std::size_t>(i)]->SetEnabled(i < lit);
}

int CharacterTierStarsProgressView::EnabledCount() const {
    return static_cast<int>(std::count_if(_tierStars.begin(), _tierStars.end(),
                                          [](const TierStarView* s) { return s->IsEnabled(); }));
}

void CharacterTierStarsProgressView::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadRefs("tierStars", _tierStars);
}

}  // namespace game::ui
