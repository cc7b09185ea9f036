/*
 * Turns a card index into a vertical scroll position and moves the scroll view there, at once or
 * by a tween. SnapTo asks ScrollTargetOf, which works from the grid's column count and the active
 * children of the cards root. SnapTo and OnDestroy both kill the tween on the scroll view before
 * going on.
 */
#include "game/ui/team/team_cards_handler.h"

#include <algorithm>

#include "engine/scene/field_reader.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout_group_component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/tweens.h"

namespace game::ui::team {

int TeamCardsHandler::Columns() const {
    if (!gridLayoutGroup) return 1;
    // Never below 1, because ScrollTargetOf divides by it.
    return std::max(1, gridLayoutGroup->settings.constraintCount);
}

std::size_t TeamCardsHandler::ActiveCards() const {
    if (!cardsRoot) return 0;
    const auto& t = cardsRoot->Transform();
    std::size_t n = 0;
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        if (t.GetChild(i).GameObject().ActiveSelf()) ++n;
    }
    return n;
}

float TeamCardsHandler::ScrollTargetOf(std::size_t index) const {
    const std::size_t columns = static_cast<std::size_t>(Columns());
    const std::size_t row = index / columns;
    // Rounds up to whole rows, and counts at least index + 1 cards so the asked row exists. With
    // 10 active cards in 4 columns there are 3 rows; index 5 is in row 1 and gives 1 - 1/2 = 0.5.
    const std::size_t rows = (std::max(ActiveCards(), index + 1) + columns - 1) / columns;
    if (rows <= 1) return 1.0f;
    return std::clamp(1.0f - static_cast<float>(row) / static_cast<float>(rows - 1), 0.0f, 1.0f);
}

void TeamCardsHandler::SnapTo(std::size_t index, bool animated, std::function<void()> callback) {
    const float target = ScrollTargetOf(index);
    if (!scrollRect) {
        if (callback) callback();
        return;
    }
    if (_tweens) _tweens->KillTarget(scrollRect);
    // On this path the callback runs before SnapTo returns.
    if (!animated || !_tweens || focusingDuration <= 0) {
        scrollRect->SetVerticalNormalizedPosition(target);
        if (callback) callback();
        return;
    }
    auto tween = engine::ui::DoVerticalNormalizedPos(*_tweens, *scrollRect, target, focusingDuration);
    tween.SetEase(focusingEase);
    if (callback) tween.OnComplete(std::move(callback));
}

void TeamCardsHandler::OnDestroy() {
    if (_tweens && scrollRect) _tweens->KillTarget(scrollRect);
}

void TeamCardsHandler::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadRef("scrollRect", scrollRect);
    fields.ReadRef("gridLayoutGroup", gridLayoutGroup);
    fields.ReadRef("cardsRoot", cardsRoot);
    fields.Read("focusingDuration", focusingDuration, engine::data::AtLeast<float>(0.0f));
    fields.Read("focusingEase", focusingEase);
}

}  // namespace game::ui::team
