#pragma once
#include <cstdint>
#include <string>

#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "game/model/unit_data.h"

namespace engine::render {
class TextLabel;
}
namespace engine::scene {
class SceneObject;
}
namespace engine::ui {
class Slider;
class TweenRunner;
}  // namespace engine::ui

namespace game::ui::team {

// A card's collected cards against the next tier, in one of three looks:
//   common         "cards/cardToTierUp" and a slider at their ratio
//   tier-up ready  once the cards cover the next tier
//   maximum tier   at the top tier, whatever the cards
class ProgressBar final : public engine::scene::Component {
public:
    enum class Look { Common, TierUpReady, MaximumTier };

    static constexpr float kDefaultFillDuration = 0.25f;

    using ConstructInject = engine::di::Inject<engine::ui::TweenRunner*>;
    void Construct(engine::ui::TweenRunner* tweens) { _tweens = tweens; }

    // Keeps the top tier and shows the common look at once.
    void InitializeProgressBar(std::int32_t cardAmount, std::int32_t cardToTierUp, std::int32_t maximumTier);
    // The look for the character's tier and cards; the slider moves over fillDuration when animated.
    void UpdateProgressBar(const model::UnitData& unitData, std::int32_t cardToTierUp, bool animated);

    Look CurrentLook() const { return _look; }
    const std::string& ProgressText() const { return _text; }
    // Where the slider is going (it is there at once when not animated).
    float TargetFill() const { return _targetFill; }
    float Fill() const;

    void OnDestroy() override;
    // progressText, cardProgressRoot, tierUpRoot, maxTierRoot, progressBar (slider), fillDuration.
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    void ShowCommon(std::int32_t cards, std::int32_t cardToTierUp, bool animated);
    void ShowOnly(engine::scene::SceneObject* root);

    engine::render::TextLabel* progressText = nullptr;
    engine::scene::SceneObject* cardProgressRoot = nullptr;
    engine::scene::SceneObject* tierUpRoot = nullptr;
    engine::scene::SceneObject* maxTierRoot = nullptr;
    engine::ui::Slider* progressBar = nullptr;
    float fillDuration = kDefaultFillDuration;
    std::int32_t _maximumTier = 0;
    engine::ui::TweenRunner* _tweens = nullptr;
    Look _look = Look::Common;
    std::string _text;
    float _targetFill = 0;
};

}  // namespace game::ui::team
