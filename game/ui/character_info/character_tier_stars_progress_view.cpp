#include "game/ui/character_info/character_tier_stars_progress_view.h"

#include <algorithm>

#include "engine/scene/field_reader.h"

namespace game::ui {

void TierStarView::SetEnabled(bool enabled) {
    _enabled = enabled;
    if (_enabledStar) _enabledStar->SetActive(enabled);
    if (_disabledStar) _disabledStar->SetActive(!enabled);
}

void TierStarView::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadObject("disabledStar", _disabledStar);
    fields.ReadObject("enabledStar", _enabledStar);
    fields.Read("animDuration", _animDuration, engine::data::NonNegative<float>());
}

void CharacterTierStarsProgressView::SetTier(int tier) {
    for (auto* star : _tierStars) star->SetEnabled(false);
    const int lit = std::clamp(tier + 1, 0, static_cast<int>(_tierStars.size()));
    for (int i = 0; i < lit; ++i) _tierStars[static_cast<std::size_t>(i)]->SetEnabled(true);
}

int CharacterTierStarsProgressView::EnabledCount() const {
    return static_cast<int>(std::count_if(_tierStars.begin(), _tierStars.end(),
                                          [](const TierStarView* s) { return s->IsEnabled(); }));
}

void CharacterTierStarsProgressView::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadRefs("tierStars", _tierStars);
}

}  // namespace game::ui
