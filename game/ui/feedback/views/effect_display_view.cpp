#include "game/ui/feedback/views/effect_display_view.h"

#include <utility>

#include "engine/log/log.h"
#include "engine/scene/field_reader.h"
#include "game/ui/feedback/log_texts.h"

namespace game::ui::feedback {

void EffectDisplayView::Awake() {
    if (!_anim) _anim = GameObject().GetComponent<engine::animation::Animator>();
    if (!_text) _text = GameObject().GetComponentInChildren<engine::render::TextLabel>(true);
    _rect = GameObject().GetComponent<engine::ui::RectTransform>();
    if (_anim) {
        _clipEnd = _anim->AddEventHandler(kEndHandler, [this](const engine::animation::AnimationEvent&) { End(); });
    }
}

void EffectDisplayView::Show(const EffectDisplayState& state, std::function<void()> onEnd) {
    if (_text) {
        if (_text->Text() != state.Text()) _text->SetText(std::string(state.Text()));
        _text->SetFontSize(state.fontSize);
        if (state.style) _text->color = ParseHexColor(state.style->color).value_or(engine::ui::Color::White());
    }
    if (_rect) _rect->SetAnchoredPosition(state.canvasPosition);
    _onEnd = std::move(onEnd);
    _secondsLeft = kSecondsWithoutClip;
    if (!GameObject().ActiveSelf()) GameObject().SetActive(true);
    // From the clip's first frame, whatever the last show left behind.
    if (_anim) _anim->Reset();
}

void EffectDisplayView::Update(float deltaTime) {
    if (_anim || !_onEnd) return;
    _secondsLeft -= deltaTime;
    if (_secondsLeft <= 0) End();
}

void EffectDisplayView::End() {
    auto onEnd = std::exchange(_onEnd, nullptr);
    GameObject().SetActive(false);
    if (onEnd) onEnd();
}

void EffectDisplayView::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadRef("anim", _anim);
    fields.ReadRef("text", _text);
}

void EffectDisplayServiceView::Bind(EffectDisplayService& service, const FeedbackViewContext& context) {
    _service = &service;
    _context = context;
    _service->SetClipsPlayedByViews(true);
}

void EffectDisplayServiceView::OnDestroy() {
    if (_service) _service->SetClipsPlayedByViews(false);
    _service = nullptr;
}

EffectDisplayView* EffectDisplayServiceView::ViewAt(std::size_t index) const {
    return index < _slots.size() ? _slots[index].view.Get() : nullptr;
}

void EffectDisplayServiceView::LateUpdate(float deltaTime) {
    if (!_service) return;
    _service->Tick(deltaTime);
    // Numbers shown from now on rise where this frame's camera puts their point.
    _service->SetCamera(_camera.Current(*_context.world));
    const auto views = _service->Views();
    if (_slots.size() < views.size()) _slots.resize(views.size());
    for (std::size_t i = 0; i < views.size(); ++i) {
        const EffectDisplayState& state = views[i];
        Slot& slot = _slots[i];
        if (!state.inUse) {
            // Back in the pool without its clip's end (despawned with the battle): hide it.
            if (auto* view = slot.view.Get(); view && view->GameObject().ActiveSelf()) view->GameObject().SetActive(false);
            continue;
        }
        if (slot.show == state.show) continue;
        slot.show = state.show;
        if (!state.view) continue;
        if (slot.reference == nullptr || *slot.reference != *state.view || !slot.view) {
            if (auto* old = slot.view.Get()) _context.world->Destroy(old->GameObject());
            slot.reference = state.view;
            auto& object = _context.Make(*state.view, GameObject());
            slot.view = object.GetComponent<EffectDisplayView>();
            if (!slot.view) {
                engine::log::Error(log_texts::kViewTemplateBroken, *state.view, "EffectDisplayView");
                _context.world->Destroy(object);
                _service->Finish(i);
                continue;
            }
        }
        const std::uint32_t show = state.show;
        slot.view->Show(state, [self = engine::scene::Ref<EffectDisplayServiceView>(this), i, show] {
            // Only the show that started this clip may end it.
            auto* me = self.Get();
            if (!me || !me->_service) return;
            const auto views = me->_service->Views();
            if (i < views.size() && views[i].show == show) me->_service->Finish(i);
        });
    }
}

}  // namespace game::ui::feedback
