/*
 * Switches a card's progress area between three root objects and drives the label and slider of
 * the common one. InitializeProgressBar stores the top tier that UpdateProgressBar compares
 * against, so it has to run first. ShowCommon records the text and target fill before it touches
 * any widget, so both can be read even when the label or slider is not set.
 */
#include "game/ui/team/progress_bar.h"

#include <fmt/format.h>

#include "engine/render/text_label.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/tweens.h"

namespace game::ui::team {

void ProgressBar::InitializeProgressBar(std::int32_t cardAmount, std::int32_t cardToTierUp, std::int32_t maximumTier) {
    _maximumTier = maximumTier;
    ShowOnly(cardProgressRoot);
    ShowCommon(cardAmount, cardToTierUp, false);
}

void ProgressBar::UpdateProgressBar(const model::UnitData& unitData, std::int32_t cardToTierUp, bool animated) {
    // The tier is tested before the cards, so a character at the top tier never shows as ready
    // however many cards it holds.
    if (unitData.GetActualTier() >= _maximumTier) {
        _look = Look::MaximumTier;
        ShowOnly(maxTierRoot);
    } else if (unitData.CardsCount() < cardToTierUp) {
        ShowOnly(cardProgressRoot);
        ShowCommon(unitData.CardsCount(), cardToTierUp, animated);
    } else {
        _look = Look::TierUpReady;
        ShowOnly(tierUpRoot);
    }
}

void ProgressBar::ShowCommon(std::int32_t cards, std::int32_t cardToTierUp, bool animated) {
    _look = Look::Common;
    _text = fmt::format("{}/{}", cards, cardToTierUp);
    if (progressText) progressText->SetText(_text);
    // 3 cards of 12 give 0.25. A cost of zero or less cannot be divided by, so the bar counts as
    // full.
    _targetFill = cardToTierUp > 0 ? static_cast<float>(cards) / static_cast<float>(cardToTierUp) : 1.0f;
    if (!progressBar) return;
    // A tween still running from an earlier update would go on writing the slider over the new
    // value.
    if (_tweens) _tweens->KillTarget(progressBar);
    if (animated && _tweens && fillDuration > 0) {
        engine::ui::DoValue(*_tweens, *progressBar, _targetFill, fillDuration);
    } else {
        progressBar->SetValue(_targetFill);
    }
}

void ProgressBar::ShowOnly(engine::scene::SceneObject* root) {
    for (auto* r : {cardProgressRoot, tierUpRoot, maxTierRoot}) {
        if (r) r->SetActive(r == root);
    }
}

float ProgressBar::Fill() const { return progressBar ? progressBar->Value() : _targetFill; }

void ProgressBar::OnDestroy() {
    if (_tweens && progressBar) _tweens->KillTarget(progressBar);
}

void ProgressBar::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadRef("progressText", progressText);
    fields.ReadObject("cardProgressRoot", cardProgressRoot);
    fields.ReadObject("tierUpRoot", tierUpRoot);
    fields.ReadObject("maxTierRoot", maxTierRoot);
    fields.ReadRef("progressBar", progressBar);
    fields.Read("fillDuration", fillDuration, engine::data::AtLeast<float>(0.0f));
}

}  // namespace game::ui::team
