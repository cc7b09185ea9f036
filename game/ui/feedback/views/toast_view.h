#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/text_label.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/canvas_group.h"
#include "game/ui/feedback/toasts_service.h"
#include "game/ui/feedback/views/feedback_view_context.h"

namespace game::ui::feedback {

// One toast on the canvas: its text and the group whose alpha fades it.
class ToastView : public engine::scene::Component {
public:
    void Awake() override;
    // Shows the toast as its timeline stands: text, alpha, visible once fully faded in.
    void Apply(const ToastEntry& toast);

    bool IsVisible() const { return _isVisible; }
    float Duration() const { return _duration; }
    engine::render::TextLabel* Text() const { return _text; }
    engine::ui::CanvasGroup* Group() const { return _group; }

    // text (a path to a Text; this object's when absent), group (a path to a CanvasGroup; this
    // object's, made when missing).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    engine::render::TextLabel* _text = nullptr;
    engine::ui::CanvasGroup* _group = nullptr;
    bool _isVisible = false;
    float _duration = 0;
};

// The toasts service's root under "CanvasRoot": runs the toasts' timelines every frame and keeps a
// view per toast, made from its type's template when the toast is shown and destroyed once its
// fade-out ends.
class ToastsServiceView : public engine::scene::Component {
public:
    void Bind(ToastsService& service, const FeedbackViewContext& context);

    void Update(float deltaTime) override;
    void OnDestroy() override { _service = nullptr; }

    // The views on show, in the order their toasts were shown.
    std::vector<ToastView*> Views() const;

private:
    struct Shown {
        std::uint64_t id;
        engine::scene::Ref<ToastView> view;
        bool broken = false;
    };

    ToastsService* _service = nullptr;
    FeedbackViewContext _context;
    std::vector<Shown> _shown;
};

}  // namespace game::ui::feedback
