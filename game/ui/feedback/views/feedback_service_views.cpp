/*
 * Builds the three feedback roots from their templates and binds each to its service. The roots
 * are made one after another and placed against the same sibling, so the call order sets their
 * order on the canvas.
 */
#include "game/ui/feedback/views/feedback_service_views.h"

#include <string>

#include "engine/data/data_error.h"
#include "engine/scene/transform.h"

namespace game::ui::feedback {

namespace {

template <class View>
View& MakeRoot(const FeedbackViewContext& context, engine::scene::SceneObject& canvasRoot, std::string_view before,
               const std::string& reference) {
    auto& object = context.Make(reference, canvasRoot);
    auto* view = object.GetComponent<View>();
    if (!view) {
        // Destroyed at once, so the failed root is not left under the canvas when the exception
        // leaves.
        context.world->DestroyImmediate(object);
        throw engine::data::DataError(reference, "", "the service template has no service view");
    }
    // Taking the sibling's index pushes it back by one: with the sibling at 2, the bars land at 2,
    // the numbers at 3 and the toasts at 4, and the sibling ends at 5. Without such a child the
    // root stays where Make put it.
    if (auto* sibling = canvasRoot.Transform().Find(before)) object.Transform().SetSiblingIndex(sibling->GetSiblingIndex());
    return *view;
}

}  // namespace

FeedbackServiceViews CreateFeedbackServiceViews(const FeedbackViewContext& context, engine::scene::SceneObject& canvasRoot,
                                                std::string_view beforeSibling, ToastsService& toasts,
                                                const ToastsConfig& toastsConfig, ProgressBarService& bars,
                                                const ProgressBarsConfig& barsConfig, EffectDisplayService& numbers,
                                                const EffectDisplayConfig& numbersConfig) {
    FeedbackServiceViews out;
    auto& barsView = MakeRoot<ProgressBarServiceView>(context, canvasRoot, beforeSibling, barsConfig.serviceTemplate);
    barsView.Bind(bars, context);
    out.bars = barsView;
    auto& numbersView =
        MakeRoot<EffectDisplayServiceView>(context, canvasRoot, beforeSibling, numbersConfig.serviceTemplate);
    numbersView.Bind(numbers, context);
    out.numbers = numbersView;
    auto& toastsView = MakeRoot<ToastsServiceView>(context, canvasRoot, beforeSibling, toastsConfig.serviceTemplate);
    toastsView.Bind(toasts, context);
    out.toasts = toastsView;
    return out;
}

}  // namespace game::ui::feedback
