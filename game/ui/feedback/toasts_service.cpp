/*
 * Holds the running toasts as independent timelines: ShowToast appends one, Tick advances them all
 * and then erases those that are done, and HideAll only starts fade-outs, so hidden toasts leave
 * on a later Tick.
 */
#include "game/ui/feedback/toasts_service.h"

#include <algorithm>
#include <utility>

namespace game::ui::feedback {

bool ToastsService::ShowToast(ToastType type, std::string content) {
    const ToastData* data = _config.Find(type);
    if (!data) return false;
    _toasts.push_back({_nextId++, data, std::move(content), ToastTimeline(*data)});
    return true;
}

void ToastsService::Tick(float deltaSeconds) {
    for (auto& t : _toasts) t.timeline.Tick(deltaSeconds);
    std::erase_if(_toasts, [](const ToastEntry& t) { return t.timeline.IsDone(); });
}

void ToastsService::HideAll() {
    for (auto& t : _toasts) t.timeline.Hide();
}

}  // namespace game::ui::feedback
