#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/render/text_label.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/signals/connection.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/feedback/effect_display_service.h"
#include "game/ui/feedback/views/feedback_view_context.h"

namespace game::ui::feedback {

class EffectDisplayServiceView;

// One floating number or text: it reads what the pooled state says, plays its one clip on the
// animator from the start, and says so when the clip's "ExitAnimation" event comes at its end.
class EffectDisplayView : public engine::scene::Component {
public:
    static constexpr std::string_view kEndHandler = "ExitAnimation";
    // How long a view without an animator stays up.
    static constexpr float kSecondsWithoutClip = 1.0f;

    void Awake() override;
    void Update(float deltaTime) override;
    void OnDestroy() override { _clipEnd.Reset(); }

    // Text, size, colour and place from the state, then the clip from its start; at the clip's
    // end the owner hears which slot and show ended (nothing is allocated for it: a number is
    // shown on every hit).
    void Show(const EffectDisplayState& state, EffectDisplayServiceView* owner, std::size_t index);
    bool IsPlaying() const { return _playing; }
    // Out of sight until its next show. Its object stays active and only its text and animator
    // are switched off: a number ends and starts on every hit, and switching a whole object
    // costs the scene more than that.
    void Hide();
    bool IsShown() const { return _text ? _text->Enabled() : _playing; }

    engine::render::TextLabel* Text() const { return _text; }
    engine::animation::Animator* Anim() const { return _anim; }

    // anim (a path to an Animator; this object's when absent), text (a path to a Text; this
    // object's or a child's when absent).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    void End();

    engine::animation::Animator* _anim = nullptr;
    engine::render::TextLabel* _text = nullptr;
    engine::ui::RectTransform* _rect = nullptr;
    engine::signals::Connection _clipEnd;
    engine::scene::Ref<EffectDisplayServiceView> _owner;
    std::size_t _index = 0;
    std::uint32_t _show = 0;
    bool _playing = false;
    float _secondsLeft = 0;  // without an animator only
};

// The numbers service's root under "CanvasRoot": lends the service the main camera, and keeps one
// drawn view per pooled slot, shown afresh whenever the slot is shown again; a view's clip end
// hands the slot back to the service's pool.
class EffectDisplayServiceView : public engine::scene::Component {
public:
    void Bind(EffectDisplayService& service, const FeedbackViewContext& context);

    void LateUpdate(float deltaTime) override;
    void OnDestroy() override;

    EffectDisplayView* ViewAt(std::size_t index) const;
    // A view's clip ended: the slot goes back to the pool unless it was shown again since.
    void OnClipEnd(std::size_t index, std::uint32_t show);

private:
    struct Slot {
        const std::string* reference = nullptr;  // the template it was made from
        std::uint32_t show = 0;
        engine::scene::Ref<EffectDisplayView> view;
    };

    EffectDisplayService* _service = nullptr;
    FeedbackViewContext _context;
    MainCameraView _camera;
    std::vector<Slot> _slots;
};

}  // namespace game::ui::feedback
