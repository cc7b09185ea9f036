#pragma once
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "game/ui/feedback/views/effect_display_view.h"
#include "game/ui/feedback/views/progress_bar_view.h"
#include "game/ui/feedback/views/toast_view.h"

namespace game::ui::feedback {

// The three services' drawn roots, each made from the service template its configuration names.
struct FeedbackServiceViews {
    engine::scene::Ref<ToastsServiceView> toasts;
    engine::scene::Ref<ProgressBarServiceView> bars;
    engine::scene::Ref<EffectDisplayServiceView> numbers;
};

// Makes the roots under canvasRoot, in front of its child named beforeSibling when there is one
// (the screens, so the loading screen covers bars and numbers), bars first, then numbers, then
// toasts on top. A template without its service view is a content error (data::DataError).
FeedbackServiceViews CreateFeedbackServiceViews(const FeedbackViewContext& context, engine::scene::SceneObject& canvasRoot,
                                                std::string_view beforeSibling, ToastsService& toasts,
                                                const ToastsConfig& toastsConfig, ProgressBarService& bars,
                                                const ProgressBarsConfig& barsConfig, EffectDisplayService& numbers,
                                                const EffectDisplayConfig& numbersConfig);

}  // namespace game::ui::feedback
