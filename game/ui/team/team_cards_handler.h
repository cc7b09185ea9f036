#pragma once
#include <cstddef>
#include <functional>

#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/ui/easing.h"

namespace engine::ui {
class GridLayoutGroup;
class RectTransform;
class ScrollView;
class TweenRunner;
}  // namespace engine::ui

namespace game::ui::team {

// The scrolling grid of cards. SnapTo scrolls so that a card's row is in view: row 0 at the top
// (vertical position 1), the last row at the bottom (0).
class TeamCardsHandler final : public engine::scene::Component {
public:
    static constexpr float kDefaultFocusingDuration = 0.25f;

    using ConstructInject = engine::di::Inject<engine::ui::TweenRunner*>;
    void Construct(engine::ui::TweenRunner* tweens) { _tweens = tweens; }

    // Over focusingDuration with focusingEase when animated, at once otherwise; the callback runs
    // when the scroll has arrived.
    void SnapTo(std::size_t index, bool animated, std::function<void()> callback = {});

    // The vertical position that shows card `index`'s row.
    float ScrollTargetOf(std::size_t index) const;
    int Columns() const;
    engine::ui::RectTransform* CardsRoot() const { return cardsRoot; }
    engine::ui::ScrollView* ScrollRect() const { return scrollRect; }

    void OnDestroy() override;
    // scrollRect, gridLayoutGroup, cardsRoot, focusingDuration, focusingEase.
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    std::size_t ActiveCards() const;

    engine::ui::ScrollView* scrollRect = nullptr;
    engine::ui::GridLayoutGroup* gridLayoutGroup = nullptr;
    engine::ui::RectTransform* cardsRoot = nullptr;
    float focusingDuration = kDefaultFocusingDuration;
    engine::ui::Ease focusingEase = engine::ui::Ease::InCubic;
    engine::ui::TweenRunner* _tweens = nullptr;
};

}  // namespace game::ui::team
