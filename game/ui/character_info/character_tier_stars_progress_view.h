#pragma once
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace game::ui {

// One tier star: the enabled picture over the disabled one.
class TierStarView : public engine::scene::Component {
public:
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return _enabled; }
    float AnimDuration() const { return _animDuration; }

    // disabledStar, enabledStar (paths), animDuration (seconds, not negative; 0.25).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    engine::scene::SceneObject* _disabledStar = nullptr;
    engine::scene::SceneObject* _enabledStar = nullptr;
    float _animDuration = 0.25f;
    bool _enabled = false;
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
