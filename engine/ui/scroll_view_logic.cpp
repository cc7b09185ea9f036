/*
 * Holds a scroll position and moves it by drag, wheel, glide, spring-back and timed animation.
 * Input handlers change the position directly or leave velocity and a pending snap behind, and
 * Update, called once per frame, carries those on. Dragging takes precedence over an animation,
 * and an animation over free movement. Position changes go through Set, which applies axis and
 * clamp rules and reports real changes. Limits come from the viewport and content sizes, so these
 * must be set before normalized positions or snapping mean anything.
 */
#include "engine/ui/scroll_view_logic.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::ui {

// Moves current towards target as a critically damped spring and updates velocity for the next
// call. The caller must keep that velocity between frames, or the motion restarts each time.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float delta) {
    // The lower bound avoids a division by zero in omega.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * delta;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * delta;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // No overshoot past the target.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = delta > 0 ? (out - target) / delta : 0;
    }
    return out;
}

float RubberBand(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    float sign = overStretch < 0 ? -1.0f : 1.0f;
    // The result approaches viewSize but does not reach it: with a view of 100, a pull of 100
    // gives (1 - 1 / 1.55) * 100, about 35.5.
    return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * sign;
}

void ScrollViewLogic::SetViewportSize(Vec2 size) {
    _viewport = size;
    // A new size can move the limit, so a clamped position is checked again. In elastic mode
    // Update springs it back instead.
    if (settings.movement == ScrollMovement::Clamped && !settings.loop) Set(_position);
}

void ScrollViewLogic::SetContentSize(Vec2 size) {
    _content = size;
    if (settings.movement == ScrollMovement::Clamped && !settings.loop) Set(_position);
}

Vec2 ScrollViewLogic::Limit() const {
    // A loop has no end to stop at, so its limit is one full turn. Otherwise content 500 in a
    // viewport of 200 gives 300, and content smaller than the viewport gives 0.
    if (settings.loop) return _content;
    return {std::max(0.0f, _content.x - _viewport.x), std::max(0.0f, _content.y - _viewport.y)};
}

Vec2 ScrollViewLogic::WrappedPosition() const {
    if (!settings.loop) return _position;
    auto wrap = [](float p, float size) {
        if (size <= 0) return 0.0f;
        float r = std::fmod(p, size);
        // fmod keeps the sign, so -30 in a turn of 100 comes out as -30 and is lifted to 70.
        return r < 0 ? r + size : r;
    };
    return {wrap(_position.x, _content.x), wrap(_position.y, _content.y)};
}

// The result is signed so that p minus it is the nearest valid position: with limit 300, 320 gives
// 20 and -5 gives -5.
float ScrollViewLogic::OutOfBounds(int axis, float p) const {
    if (settings.loop || settings.movement == ScrollMovement::Unrestricted) return 0;
    float limit = Get(Limit(), axis);
    if (p < 0) return p;
    if (p > limit) return p - limit;
    return 0;
}

void ScrollViewLogic::Set(Vec2 p) {
    for (int a = 0; a < 2; ++a) {
        // An axis that does not scroll keeps its value, whatever the caller asked for.
        if (!Axis(a)) Put(p, a, Get(_position, a));
        if (settings.movement == ScrollMovement::Clamped && !settings.loop) {
            Put(p, a, std::clamp(Get(p, a), 0.0f, Get(Limit(), a)));
        }
    }
    // Setting the same position again is silent, so listeners hear only of real changes.
    if (p == _position) return;
    _position = p;
    onValueChanged(NormalizedPosition());
}

void ScrollViewLogic::SetPosition(Vec2 position) { Set(position); }

Vec2 ScrollViewLogic::NormalizedPosition() const {
    Vec2 limit = Limit();
    float nx = limit.x > 0 ? _position.x / limit.x : 0;
    // The vertical value is flipped, 1 being the top: with limit 300, position 75 gives 0.75. With
    // nothing to scroll, the result is the start, {0, 1}.
    float ny = limit.y > 0 ? 1 - _position.y / limit.y : 1;
    return {nx, ny};
}

void ScrollViewLogic::SetNormalizedPosition(Vec2 n) {
    Vec2 limit = Limit();
    Set({n.x * limit.x, (1 - n.y) * limit.y});
}

void ScrollViewLogic::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({NormalizedPosition().x, y});
}

void ScrollViewLogic::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, NormalizedPosition().y});
}

void ScrollViewLogic::AnimateTo(Vec2 position, float seconds, Ease ease) {
    // Leftover speed or a waiting snap would otherwise move the view again once the animation
    // ends.
    _velocity = {};
    _snapPending = false;
    _animSnapIndex = -1;
    if (seconds <= 0) {
        _animating = false;
        Set(position);
        return;
    }
    _animating = true;
    _animFrom = _position;
    _animTo = position;
    _animTime = 0;
    _animDuration = seconds;
    _animEase = ease;
}

void ScrollViewLogic::AnimateToNormalized(Vec2 n, float seconds, Ease ease) {
    Vec2 limit = Limit();
    AnimateTo({n.x * limit.x, (1 - n.y) * limit.y}, seconds, ease);
}

void ScrollViewLogic::StopMovement() {
    _velocity = {};
    _animating = false;
    _snapPending = false;
}

int ScrollViewLogic::SnapIndex() const {
    // The vertical step wins when both are set.
    int axis = settings.snapStep.y > 0 ? 1 : 0;
    float step = Get(settings.snapStep, axis);
    if (step <= 0) return 0;
    float p = Get(settings.loop ? WrappedPosition() : _position, axis);
    int index = static_cast<int>(std::lround(p / step));
    if (settings.loop) {
        int count = static_cast<int>(std::lround(Get(_content, axis) / step));
        // Rounding can go one past the last item: content 500 with step 100 has 5 items, and
        // position 480 rounds to 5, which wraps to 0.
        if (count > 0) index = ((index % count) + count) % count;
    } else {
        // A last stop that the limit cuts short still counts: limit 250 with step 100 gives 3, and
        // PositionOfItem clamps that item to 250.
        int last = static_cast<int>(std::floor(Get(Limit(), axis) / step + 0.5f));
        index = std::clamp(index, 0, std::max(last, 0));
    }
    return index;
}

Vec2 ScrollViewLogic::PositionOfItem(int index) const {
    Vec2 p = _position;
    for (int a = 0; a < 2; ++a) {
        float step = Get(settings.snapStep, a);
        if (step <= 0 || !Axis(a)) continue;
        float v = step * static_cast<float>(index);
        if (!settings.loop) v = std::clamp(v, 0.0f, Get(Limit(), a));
        Put(p, a, v);
    }
    return p;
}

void ScrollViewLogic::SnapTo(int index, bool animated) {
    Vec2 target = PositionOfItem(index);
    AnimateTo(target, animated ? settings.snapDuration : 0, Ease::OutCubic);
    if (animated) {
        // Set after AnimateTo, which resets it; Update reports the snap when the animation
        // finishes.
        _animSnapIndex = index;
    } else {
        onSnapped(index);
    }
}

void ScrollViewLogic::StartSnap() {
    _snapPending = false;
    if (settings.snapStep.x <= 0 && settings.snapStep.y <= 0) return;
    SnapTo(SnapIndex(), true);
}

void ScrollViewLogic::Update(float dt) {
    if (_dragging) {
        if (dt > 0 && settings.inertia) {
            Vec2 instant = (_position - _previous) / dt;
            // Blends in the newest speed so that one uneven frame does not decide the fling: at dt
            // 0.02 it counts for a fifth. The cap at 1 prevents overshooting on long frames.
            float k = std::min(1.0f, dt * 10);
            _velocity = _velocity + (instant - _velocity) * k;
        }
        _previous = _position;
        return;
    }
    if (_animating) {
        _animTime += dt;
        float t = _animDuration > 0 ? std::min(1.0f, _animTime / _animDuration) : 1.0f;
        Set(_animFrom + (_animTo - _animFrom) * Evaluate(_animEase, t));
        if (t >= 1) {
            _animating = false;
            // Cleared before the callback, so a snap started from inside onSnapped keeps its own
            // index.
            int snapped = std::exchange(_animSnapIndex, -1);
            if (snapped >= 0) onSnapped(snapped);
        }
        _previous = _position;
        return;
    }
    if (dt <= 0) return;
    Vec2 p = _position;
    bool moving = false;
    for (int a = 0; a < 2; ++a) {
        if (!Axis(a)) continue;
        float pa = Get(p, a);
        float va = Get(_velocity, a);
        float over = OutOfBounds(a, pa);
        if (settings.movement == ScrollMovement::Elastic && over != 0) {
            float target = pa - over;
            pa = SmoothDamp(pa, target, va, settings.elasticity, dt);
            // The spring only creeps up on its target, so the last half unit is closed at once.
            if (std::abs(pa - target) < 0.5f) {
                pa = target;
                va = 0;
            }
            moving = true;
        } else if (settings.inertia && va != 0) {
            // The rate is the share of speed left after one second, which makes the glide
            // independent of frame rate: 0.25 over half a second leaves half.
            va *= std::pow(settings.decelerationRate, dt);
            // Decay alone would not reach zero; the cut-off ends the glide so a pending snap can
            // start.
            if (std::abs(va) < 1) va = 0;
            pa += va * dt;
            moving = va != 0;
        } else {
            va = 0;
        }
        Put(p, a, pa);
        Put(_velocity, a, va);
    }
    Set(p);
    _previous = _position;
    if (_snapPending && !moving) {
        StartSnap();
    } else if (_snapPending) {
        float speed = settings.snapStep.y > 0 ? std::abs(_velocity.y) : std::abs(_velocity.x);
        // While the view is still out of bounds the spring has to finish first.
        bool inside = OutOfBounds(0, _position.x) == 0 && OutOfBounds(1, _position.y) == 0;
        if (inside && speed < settings.snapSpeedThreshold) StartSnap();
    }
}

void ScrollViewLogic::OnPointerDown(PointerEvent&) {
    // A touch stops a glide, as a finger on a spinning list would.
    _velocity = {};
}

void ScrollViewLogic::OnBeginDrag(PointerEvent& e) {
    _dragging = true;
    _animating = false;
    _snapPending = false;
    _animSnapIndex = -1;
    _velocity = {};
    // Taken where the drag begins, not at the press, so the content does not jump by the drag
    // threshold.
    _dragStartPointer = e.position;
    _dragStartPosition = _position;
    _previous = _position;
}

void ScrollViewLogic::OnDrag(PointerEvent& e) {
    if (!_dragging) return;
    // Worked out from the start of the drag rather than step by step, so the rubber band below
    // acts on the full pull and does not compound.
    Vec2 wanted = _dragStartPosition - (e.position - _dragStartPointer);
    for (int a = 0; a < 2; ++a) {
        if (settings.movement != ScrollMovement::Elastic || settings.loop) continue;
        float over = OutOfBounds(a, Get(wanted, a));
        // Swaps the raw excess for the damped one: in a viewport of 100, a wanted -100 becomes
        // about -35.5.
        if (over != 0) Put(wanted, a, Get(wanted, a) - over + RubberBand(over, Get(_viewport, a)));
    }
    Set(wanted);
}

void ScrollViewLogic::OnEndDrag(PointerEvent&) {
    if (!_dragging) return;
    _dragging = false;
    if (!settings.inertia) _velocity = {};
    // Only marks the snap; Update starts it once the glide has slowed enough.
    _snapPending = settings.snapStep.x > 0 || settings.snapStep.y > 0;
}

void ScrollViewLogic::OnScroll(PointerEvent& e) {
    // Wheel up shows what is above; a vertical-only view also takes a sideways wheel.
    Vec2 wheel = e.scrollDelta;
    if (settings.vertical && !settings.horizontal && wheel.y == 0) wheel.y = -wheel.x;
    // Has to precede the last line, since it also clears the pending snap.
    StopMovement();
    Vec2 p = _position + Vec2{wheel.x, -wheel.y} * settings.scrollSensitivity;
    // Elastic views are clamped here too, so the wheel stops at the ends instead of pulling past
    // them.
    if (settings.movement != ScrollMovement::Unrestricted && !settings.loop) {
        for (int a = 0; a < 2; ++a) Put(p, a, std::clamp(Get(p, a), 0.0f, Get(Limit(), a)));
    }
    Set(p);
    _snapPending = settings.snapStep.x > 0 || settings.snapStep.y > 0;
}

}  // namespace engine::ui
