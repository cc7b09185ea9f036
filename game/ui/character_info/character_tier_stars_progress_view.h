#pragma once
#include <vector>

#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/tween.h"

namespace game::ui {

// One tier star: the enabled picture over the disabled one; a star that lights up grows in.
class TierStarView : public engine::scene::Component {
public:
    using ConstructInject = engine::di::Inject<engine::ui::TweenRunner*>;
    void Construct(engine::ui::TweenRunner* tweens) { _tweens = tweens; }

    void SetEnabled(bool enabled);
    void OnDestroy() override { _grow.Kill(); }
    bool IsEnabled() const { return _enabled; }
    float AnimDuration() const { return _animDuration; }

    // disabledStar, enabledStar (paths), animDuration (seconds, not negative; 0.25).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    engine::scene::SceneObject* _disabledStar = nullptr;
    engine::scene::SceneObject* _enabledStar = nullptr;
    float _animDuration = 0.25f;
    bool _enabled = false;
    engine::ui::TweenRunner* _tweens = nullptr;
    engine::ui::Tween _grow;
};

// The character's tier as a row of stars: tier + 1 of them lit, as many as there are.
class CharacterTierStarsProgressView : public engine::scene::Component {
public:
    void SetTier(int tier);
    const std::vector<TierStarView*>& TierStars() const { return _tierStars; }
    int EnabledCount() const;

    // tierStars (paths).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    std::vector<TierStarView*> _tierStars;
};

}  // namespace game::ui
