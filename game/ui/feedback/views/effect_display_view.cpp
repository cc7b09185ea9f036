/*
 * Draws the service's pooled numbers and texts. Once a frame the root ticks the service, gives it
 * the camera view, then compares each used slot's show number with the one it last handled; a new
 * number starts that slot's view. From there the view plays on its own until the clip's event, or
 * a timer when it has no animator, ends it, and the end travels back through OnClipEnd to free the
 * pool slot.
 */
#include "game/ui/feedback/views/effect_display_view.h"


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

void EffectDisplayView::Show(const EffectDisplayState& state, EffectDisplayServiceView* owner, std::size_t index) {
    if (_text) {
        if (_text->Text() != state.Text()) _text->SetText(std::string(state.Text()));
        _text->SetFontSize(state.fontSize);
        if (state.style) _text->color = ParseHexColor(state.style->color).value_or(engine::ui::Color::White());
    }
    if (_rect) _rect->SetAnchoredPosition(state.canvasPosition);
    _owner = owner;
    _index = index;
    _show = state.show;
    _playing = true;
    _secondsLeft = kSecondsWithoutClip;
    if (!GameObject().ActiveSelf()) GameObject().SetActive(true);
    if (_text) _text->SetEnabled(true);
    // From the clip's first frame, whatever the last show left behind.
    if (_anim) {
        _anim->SetEnabled(true);
        _anim->Reset();
    }
}

void EffectDisplayView::Update(float deltaTime) {
    // The timer runs only for a view without an animator; with one, End() waits for the clip's
    // event.
    if (_anim || !_playing) return;
    _secondsLeft -= deltaTime;
    if (_secondsLeft <= 0) End();
}

void EffectDisplayView::Hide() {
    _playing = false;
    if (_text) {
        _text->SetEnabled(false);
        _text->SetText({});  // what a layout file reads of it
    }
    if (_anim) _anim->SetEnabled(false);
}

void EffectDisplayView::End() {
    // Hide() clears _playing, so an event that arrives after the view was hidden, or a second one,
    // reports nothing to the owner.
    if (!_playing) return;
    Hide();
    if (auto* owner = _owner.Get()) owner->OnClipEnd(_index, _show);
}

void EffectDisplayView::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadRef("anim", _anim);
    fields.ReadRef("text", _text);
}

void EffectDisplayServiceView::Bind(EffectDisplayService& service, const FeedbackViewContext& context) {
    _service = &service;
    _context = context;
    // While this is set, clip ends come from the views through OnClipEnd; OnDestroy clears it
    // again.
    _service->SetClipsPlayedByViews(true);
}

void EffectDisplayServiceView::OnDestroy() {
    if (_service) _service->SetClipsPlayedByViews(false);
    _service = nullptr;
}

// If slot 2 has been shown again as show 8, an end reported for show 7 is ignored and the new
// number keeps its slot.
void EffectDisplayServiceView::OnClipEnd(std::size_t index, std::uint32_t show) {
    if (!_service) return;
    const auto views = _service->Views();
    // Only the show that started this clip may end it.
    if (index < views.size() && views[index].show == show) _service->Finish(index);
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
            if (auto* view = slot.view.Get(); view && view->IsPlaying()) view->Hide();
            continue;
        }
        // Already handed to its view, which needs no further updates during the show.
        if (slot.show == state.show) continue;
        // Recorded before the view is made, so a show whose template fails is not tried again
        // every frame.
        slot.show = state.show;
        if (!state.view) continue;
        // A view is reused while the template's name is equal, even if another string holds it; it
        // is remade when the name differs or the view is gone.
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
        slot.view->Show(state, this, i);
    }
}

}  // namespace game::ui::feedback
