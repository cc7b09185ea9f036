#pragma once
#include <functional>
#include <memory>
#include <variant>

#include "engine/animation/animation_curve.h"
#include "engine/signals/connection.h"
#include "engine/tasks/completion_source.h"
#include "engine/tasks/scheduler.h"
#include "engine/ui/easing.h"

namespace engine::loop {
class MainLoop;
}

namespace engine::ui {

using tasks::TimeKind;

enum class LoopType { Restart, Yoyo };

namespace detail {
struct TweenState {
    std::function<void(float)> apply;  // eased progress, 0..1 (beyond for overshooting eases)
    std::function<void()> capture;     // reads the start value when the tween starts
    float duration = 0;
    float delayLeft = 0;
    float elapsed = 0;
    std::variant<Ease, EaseCurve> ease = Ease::OutQuad;
    TimeKind time = TimeKind::Game;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    const void* target = nullptr;
    bool started = false;
    bool alive = true;
    bool completed = false;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    tasks::CompletionSource<> finished;

    float Eased(float t) const;
    void Finish(bool runCompletion);
};
}  // namespace detail

// A handle to a running tween. Copies share the tween; a default handle refers to nothing and
// every call on it is harmless. The setters return the handle for chaining:
//   runner.To(1.0f, 0.0f, 0.3f, setAlpha).SetUpdate(TimeKind::Unscaled).OnComplete(done);
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenState> s) : _s(std::move(s)) {}

    Tween& SetEase(Ease ease);
    Tween& SetEase(EaseCurve curve);
    // A keyframed curve over progress 0..1 (its value at 1 is where the tween ends up).
    Tween& SetEase(animation::AnimationCurve curve);
    Tween& SetDelay(float seconds);
    Tween& SetUpdate(TimeKind time);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Groups tweens by owner so that the owner can kill them all (KillTarget) when it goes.
    Tween& SetTarget(const void* target);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);

    // Stops the tween where it is; with complete, jumps to the end value and runs OnComplete.
    void Kill(bool complete = false);
    bool IsActive() const { return _s && _s->alive; }
    bool IsComplete() const { return _s && _s->completed; }
    bool Valid() const { return static_cast<bool>(_s); }
    float Elapsed() const { return _s ? _s->elapsed : 0; }

    // Resumes when the tween ends, completed or killed (IsComplete tells which).
    tasks::Task<void> WaitForEnd() const;

private:
    std::shared_ptr<detail::TweenState> _s;
};

// Advances tweens once per frame. Attached to a main loop it ticks in the update phase, game
// tweens by the scaled delta and unscaled ones by the real delta, so a fade under a paused game
// (time scale 0) still runs. A tween started during a tick first moves on the next tick.
class TweenRunner {
public:
    TweenRunner() = default;
    explicit TweenRunner(loop::MainLoop& loop);
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;
    ~TweenRunner();

    void Tick(float gameDelta, float unscaledDelta);

    // From a fixed start to an end value. T needs +, - and * float (float, Vec2, Color, ...).
    template <class T, class Setter>
    Tween To(T from, T to, float duration, Setter setter) {
        auto s = NewState(duration);
        s->apply = [from, to, setter = std::move(setter)](float e) mutable { setter(from + (to - from) * e); };
        return Add(std::move(s));
    }

    // From the value the getter reads when the tween starts (after its delay).
    template <class T, class Getter, class Setter>
    Tween To(Getter getter, Setter setter, T to, float duration) {
        auto s = NewState(duration);
        auto from = std::make_shared<T>();
        s->capture = [from, getter = std::move(getter)]() mutable { *from = getter(); };
        s->apply = [from, to, setter = std::move(setter)](float e) mutable { setter(*from + (to - *from) * e); };
        return Add(std::move(s));
    }

    // A timer that only calls OnComplete.
    Tween Delay(float seconds);

    // Kills every live tween of the target; returns how many.
    int KillTarget(const void* target, bool complete = false);
    void KillAll();
    std::size_t ActiveCount() const;

private:
    static std::shared_ptr<detail::TweenState> NewState(float duration);
    Tween Add(std::shared_ptr<detail::TweenState> s);
    static void Advance(detail::TweenState& s, float delta);

    std::vector<std::shared_ptr<detail::TweenState>> _tweens;
    std::vector<std::shared_ptr<detail::TweenState>> _added;
    bool _ticking = false;
    signals::Connection _tick;
};

}  // namespace engine::ui
