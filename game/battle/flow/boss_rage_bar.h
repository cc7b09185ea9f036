#pragma once
#include "engine/render/image.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace game::battle {

// The boss rage shown on the interface: a filled image and a light that marks the fill level.
// Both follow the rage smoothly, `dumping` per second, so a burst of hits reads as one surge.
class BossRageBar : public engine::scene::Component {
public:
    float dumping = 5;

    void SetMaxValue(float max) { _maxValue = max; }
    void SetValue(float value);

    float CurrentValue() const { return _currentValue; }
    float MaxValue() const { return _maxValue; }
    float Percent() const { return _percent; }
    // What the bar shows now, on its way to Percent().
    float FillAmount() const { return _fillAmount; }
    float LightAnchor() const { return _lightAnchor; }

    void Update(float deltaTime) override;

    // image (a filled Image), lightContainer (a RectTransform), dumping (not negative).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    engine::render::Image* _image = nullptr;
    engine::ui::RectTransform* _lightContainer = nullptr;
    float _currentValue = 0;
    float _maxValue = 0;
    float _percent = 0;
    float _fillAmount = 0;
    float _lightAnchor = 0;
};

}  // namespace game::battle
