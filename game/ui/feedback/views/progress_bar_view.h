#pragma once
#include <vector>

#include "engine/render/text_label.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/ui/feedback/progress_bar_service.h"
#include "game/ui/feedback/views/feedback_view_context.h"

namespace game::ui::feedback {

// One health bar over a unit: the damped fill, the unit's level and name, the label's colour by
// whether the unit still has health, and the boss crown where the template has one.
class ProgressBarView : public engine::scene::Component {
public:
    void Awake() override;
    // Shows the pooled bar as it stands, on its point's canvas position (hidden off screen).
    void Apply(const ProgressBarState& bar);

    engine::ui::Slider* Slider() const { return _slider; }
    engine::render::TextLabel* Label() const { return _label; }
    engine::render::TextLabel* Level() const { return _level; }
    engine::scene::SceneObject* Crown() const { return _crown; }
    engine::ui::Color ActiveLabelColor() const { return _activeLabelColor; }
    engine::ui::Color InActiveLabelColor() const { return _inActiveLabelColor; }

    // slider (a path to a Slider; this object's when absent), crown (a path, optional), label and
    // level (paths to Texts), activeLabelColor, inActiveLabelColor.
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    engine::ui::Slider* _slider = nullptr;
    engine::scene::SceneObject* _crown = nullptr;
    engine::render::TextLabel* _label = nullptr;
    engine::render::TextLabel* _level = nullptr;
    engine::ui::Color _activeLabelColor = engine::ui::Color::White();
    engine::ui::Color _inActiveLabelColor{0.6f, 0.6f, 0.6f, 1};
    engine::ui::RectTransform* _rect = nullptr;
    int _shownLevel = -1;
};

// The bars service's root under "CanvasRoot": every frame, after the units have moved, eases the
// fills, puts each bar on its unit's point as the main camera sees it, and keeps one drawn bar per
// pooled bar, made from the bar type's template (a bar back in the pool is hidden, not destroyed).
class ProgressBarServiceView : public engine::scene::Component {
public:
    void Bind(ProgressBarService& service, const FeedbackViewContext& context);

    void LateUpdate(float deltaTime) override;
    void OnDestroy() override { _service = nullptr; }

    // The drawn bar of a pool index (null when none was made).
    ProgressBarView* ViewAt(std::size_t index) const;

private:
    struct Slot {
        const ProgressBarData* data = nullptr;
        engine::scene::Ref<ProgressBarView> view;
        bool broken = false;  // its template has no bar view: said once
    };

    ProgressBarService* _service = nullptr;
    FeedbackViewContext _context;
    MainCameraView _camera;
    std::vector<Slot> _slots;
};

}  // namespace game::ui::feedback
