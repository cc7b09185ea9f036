#pragma once
#include "engine/di/inject.h"
#include "engine/render/text_label.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/ui/punch_tween.h"
#include "game/combat/stats/stat_type.h"

namespace game::ui {

// One stat on a tab: the amount and the gain of the next level or tier; both punch when the
// upgrade is bought.
class CharacterStatView : public engine::scene::Component {
public:
    using ConstructInject = engine::di::Inject<engine::ui::TweenRunner*>;
    void Construct(engine::ui::TweenRunner* tweens) { _tweens = tweens; }

    combat::StatType StatType() const { return _statType; }
    // Both rounded to the nearest whole number; the gain shown as "+N".
    void SetValues(float amount, float gain);
    // A running punch is stopped and the scales put back before the new one starts.
    void Punch();
    void OnDestroy() override;

    engine::render::TextLabel* AmountText() const { return _amountText; }
    engine::render::TextLabel* BonusText() const { return _bonusText; }
    bool IsPunching() const { return _amountTween.IsActive() || _bonusTween.IsActive(); }

    // statType (a StatType name), amountText, bonusText (paths), duration (seconds, 0.25),
    // force ([x, y, z], (1.1, 1.1, 1)).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    void PunchText(engine::render::TextLabel* text, engine::ui::Tween& tween);

    engine::ui::TweenRunner* _tweens = nullptr;
    combat::StatType _statType = combat::StatType::Health;
    engine::render::TextLabel* _amountText = nullptr;
    engine::render::TextLabel* _bonusText = nullptr;
    float _duration = 0.25f;
    engine::scene::Vec3 _force{1.1f, 1.1f, 1.0f};
    engine::ui::Tween _amountTween, _bonusTween;
};

}  // namespace game::ui
