/*
 * Keeps the drawn toasts in step with the service's list, matched by id. Each frame the root ticks
 * the service, drops the entries whose toast has left the list, makes views for new ids and
 * applies the toasts' text and alpha to them. A new toast gets its view and its first alpha in the
 * same update.
 */
#include "game/ui/feedback/views/toast_view.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/scene/field_reader.h"
#include "game/ui/feedback/log_texts.h"

namespace game::ui::feedback {

void ToastView::Awake() {
    if (!_text) _text = GameObject().GetComponentInChildren<engine::render::TextLabel>(true);
    if (!_group) _group = GameObject().GetComponent<engine::ui::CanvasGroup>();
    // Fading needs a group to carry the alpha, so one is added when neither the template nor this
    // object has it.
    if (!_group) _group = &GameObject().AddComponent<engine::ui::CanvasGroup>();
}

void ToastView::Apply(const ToastEntry& toast) {
    if (_text && _text->Text() != toast.content) _text->SetText(toast.content);
    if (_group) _group->SetAlpha(toast.timeline.Alpha());
    _isVisible = toast.timeline.IsVisible();
    _duration = toast.timeline.Duration();
}

void ToastView::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadRef("text", _text);
    fields.ReadRef("group", _group);
}

void ToastsServiceView::Bind(ToastsService& service, const FeedbackViewContext& context) {
    _service = &service;
    _context = context;
}

void ToastsServiceView::Update(float deltaTime) {
    if (!_service) return;
    _service->Tick(deltaTime);
    const auto& toasts = _service->Toasts();
    // Views whose toast has ended (its fade-out is over) go.
    std::erase_if(_shown, [&](Shown& shown) {
        const bool live = std::any_of(toasts.begin(), toasts.end(),
                                      [&](const ToastEntry& t) { return t.id == shown.id; });
        // An entry whose view is gone while its toast still runs is dropped as well, so the loop
        // below makes a new view for it.
        if (live && (shown.view || shown.broken)) return false;
        if (auto* view = shown.view.Get()) _context.world->Destroy(view->GameObject());
        return true;
    });
    for (const ToastEntry& toast : toasts) {
        auto it = std::find_if(_shown.begin(), _shown.end(), [&](const Shown& s) { return s.id == toast.id; });
        if (it == _shown.end()) {
            if (!toast.data) continue;
            auto& object = _context.Make(toast.data->view, GameObject());
            auto* view = object.GetComponent<ToastView>();
            if (!view) {
                _context.world->Destroy(object);
                engine::log::Error(log_texts::kViewTemplateBroken, toast.data->view, "ToastView");
                _shown.push_back({toast.id, nullptr, true});  // said once; the toast runs undrawn
                continue;
            }
            _shown.push_back({toast.id, view, false});
            // push_back may have moved the entries, so the iterator is taken afresh.
            it = _shown.end() - 1;
        }
        if (auto* view = it->view.Get()) view->Apply(toast);
    }
}

std::vector<ToastView*> ToastsServiceView::Views() const {
    std::vector<ToastView*> out;
    // Broken entries have no view and are left out.
    for (const auto& s : _shown)
        if (auto* v = s.view.Get()) out.push_back(v);
    return out;
}

}  // namespace game::ui::feedback
