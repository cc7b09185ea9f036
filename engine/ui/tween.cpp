/*
 * Runs timed value changes. The runner creates a shared state, and the Tween handle configures
 * that same state through chained setters. Tick passes each state to Advance, which uses up the
 * delay, captures the start value once, and turns elapsed time into eased progress for apply.
 * Every ending, whether natural, by Kill or by the runner's destruction, goes through Finish,
 * which acts once per tween; Tick sweeps dead states out of the list afterwards.
 */
#include "engine/ui/tween.h"

#include <cmath>

#include "engine/loop/main_loop.h"

namespace engine::ui {

namespace detail {

float TweenState::Eased(float t) const {
    if (auto* e = std::get_if<Ease>(&ease)) return Evaluate(*e, t);
    const auto& curve = std::get<EaseCurve>(ease);
    return curve ? curve(t) : t;
}

void TweenState::Finish(bool runCompletion) {
    if (!alive) return;
    // Cleared first, so a Kill from within the callbacks below returns at once instead of
    // finishing twice.
    alive = false;
    if (runCompletion) {
        completed = true;
        // A yoyo with an even number of legs ends where it began.
        float end = (loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0) ? 0.0f : 1.0f;
        // Completing during the delay: apply may compute from the captured start value, so that
        // has to be read first.
        if (!started && capture) capture();
        started = true;
        if (apply) apply(Eased(end));
        if (onComplete) {
            auto callback = std::move(onComplete);
            callback();
        }
    }
    onUpdate = nullptr;
    finished.TrySetResult();
}

}  // namespace detail

Tween& Tween::SetEase(Ease ease) { if (_s) _s->ease = ease; return *this; }
Tween& Tween::SetEase(EaseCurve curve) { if (_s) _s->ease = std::move(curve); return *this; }
Tween& Tween::SetEase(animation::AnimationCurve curve) {
    return SetEase(EaseCurve([curve = std::move(curve)](float t) { return curve.Evaluate(t); }));
}
Tween& Tween::SetDelay(float seconds) { if (_s) _s->delayLeft = seconds > 0 ? seconds : 0; return *this; }
Tween& Tween::SetUpdate(TimeKind time) { if (_s) _s->time = time; return *this; }
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (_s) {
        // Zero becomes one pass and any negative count becomes -1, which the loops > 0 tests treat
        // as endless.
        _s->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
        _s->loopType = type;
    }
    return *this;
}
Tween& Tween::SetTarget(const void* target) { if (_s) _s->target = target; return *this; }
Tween& Tween::OnComplete(std::function<void()> callback) { if (_s) _s->onComplete = std::move(callback); return *this; }
Tween& Tween::OnUpdate(std::function<void()> callback) { if (_s) _s->onUpdate = std::move(callback); return *this; }

void Tween::Kill(bool complete) {
    if (_s) _s->Finish(complete);
}

tasks::Task<void> Tween::WaitForEnd() const {
    if (!_s) co_return;
    auto finished = _s->finished;
    co_await finished;
}

TweenRunner::TweenRunner(loop::MainLoop& loop) {
    _tick = loop.OnUpdate().Connect([this, &loop](float) {
        Tick(loop.Time().deltaTime, loop.Time().unscaledDeltaTime);
    });
}

TweenRunner::~TweenRunner() {
    _tick.Reset();
    // Tweens outliving their runner stop silently; waiters still hear that they ended.
    for (auto& t : _tweens) t->Finish(false);
    for (auto& t : _added) t->Finish(false);
}

std::shared_ptr<detail::TweenState> TweenRunner::NewState(float duration) {
    auto s = std::make_shared<detail::TweenState>();
    s->duration = duration > 0 ? duration : 0;
    return s;
}

Tween TweenRunner::Add(std::shared_ptr<detail::TweenState> s) {
    (_ticking ? _added : _tweens).push_back(s);
    return Tween(std::move(s));
}

Tween TweenRunner::Delay(float seconds) {
    auto s = NewState(seconds);
    s->ease = Ease::Linear;
    return Add(std::move(s));
}

void TweenRunner::Advance(detail::TweenState& s, float delta) {
    if (!s.alive) return;
    if (s.delayLeft > 0) {
        s.delayLeft -= delta;
        if (s.delayLeft > 0) return;
        // Carries the overshoot into the tween: 0.1 s of delay left and a 0.25 s delta leave
        // -0.15, so the tween moves by 0.15 s.
        delta = -s.delayLeft;
        s.delayLeft = 0;
    }
    if (!s.started) {
        s.started = true;
        if (s.capture) s.capture();
    }
    s.elapsed += delta;
    // Without a length there is nothing to divide by; the tween completes on this tick whatever
    // its loop count.
    if (s.duration <= 0) {
        s.Finish(true);
        return;
    }
    double legs = s.elapsed / s.duration;
    double leg = std::floor(legs);
    // Checked before t is taken, because at exactly the end of the last leg the fraction would
    // wrap to 0; Finish applies the exact end value.
    if (s.loops > 0 && leg >= s.loops) {
        s.Finish(true);
        return;
    }
    // With a 2 s duration and 3.5 s elapsed, legs is 1.75, leg 1 and t 0.75; a yoyo runs odd legs
    // backwards, so its t becomes 0.25.
    float t = static_cast<float>(legs - leg);
    if (s.loopType == LoopType::Yoyo && static_cast<long long>(leg) % 2 == 1) t = 1 - t;
    if (s.apply) s.apply(s.Eased(t));
    // Finish clears onUpdate, so a setter that kills the tween prevents this call.
    if (s.onUpdate) s.onUpdate();
}

void TweenRunner::Tick(float gameDelta, float unscaledDelta) {
    _ticking = true;
    // By index: callbacks may start new tweens (they wait in _added) or kill running ones.
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        auto s = _tweens[i];
        Advance(*s, s->time == TimeKind::Game ? gameDelta : unscaledDelta);
    }
    _ticking = false;
    std::erase_if(_tweens, [](const auto& s) { return !s->alive; });
    for (auto& s : _added) {
        if (s->alive) _tweens.push_back(std::move(s));
    }
    _added.clear();
}

int TweenRunner::KillTarget(const void* target, bool complete) {
    int n = 0;
    auto killIn = [&](auto& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto s = list[i];
            // Dead entries stay listed until a Tick sweeps them, so they are skipped and not
            // counted. A null target matches tweens that have no target set.
            if (s->alive && s->target == target) {
                s->Finish(complete);
                ++n;
            }
        }
    };
    killIn(_tweens);
    killIn(_added);
    return n;
}

void TweenRunner::KillAll() {
    for (std::size_t i = 0; i < _tweens.size(); ++i) _tweens[i]->Finish(false);
    for (std::size_t i = 0; i < _added.size(); ++i) _added[i]->Finish(false);
}

std::size_t TweenRunner::ActiveCount() const {
    std::size_t n = 0;
    for (auto& s : _tweens) n += s->alive;
    for (auto& s : _added) n += s->alive;
    return n;
}

}  // namespace engine::ui
