/*
 * Runs one toast through its phases on elapsed frame time and works out the alpha that drawing
 * code reads. Time beyond the end of the fade-in is not carried over into the visible phase.
 */
#include "game/ui/feedback/toast_timeline.h"

#include <algorithm>

namespace game::ui::feedback {

ToastTimeline::ToastTimeline(const ToastData& data) : _data(data), _duration(data.duration) {}

void ToastTimeline::Tick(float deltaSeconds) {
    switch (_phase) {
        case Phase::FadingIn:
            _elapsed += deltaSeconds;
            if (_elapsed >= _data.showDuration) {
                _alpha = 1.0f;
                _phase = Phase::Visible;
                _duration = _data.duration;
            } else {
                _alpha = _elapsed / _data.showDuration;
            }
            return;
        case Phase::Visible:
            // Negative means kept up until Hide(). A countdown that passes below zero calls Hide()
            // in the same tick, so it never reaches this test as a negative.
            if (_duration < 0.0f) return;
            _duration -= deltaSeconds;
            if (_duration <= 0.0f) Hide();
            return;
        case Phase::FadingOut:
            _elapsed += deltaSeconds;
            if (_elapsed >= _data.hideDuration) {
                _alpha = 0.0f;
                _phase = Phase::Done;
            } else {
                _alpha = 1.0f - _elapsed / _data.hideDuration;
            }
            return;
        case Phase::Done:
            return;
    }
}

// With hideDuration 0.5 and alpha 0.4, _elapsed becomes 0.3, which leaves 0.2 seconds of fade.
void ToastTimeline::Hide() {
    if (_phase == Phase::FadingOut || _phase == Phase::Done) return;
    _phase = Phase::FadingOut;
    _elapsed = 0.0f;
    // A toast hidden mid-fade-in fades out from where it got to.
    _elapsed = _data.hideDuration * (1.0f - _alpha);
    if (_data.hideDuration <= 0.0f) {
        _alpha = 0.0f;
        _phase = Phase::Done;
    }
}

}  // namespace game::ui::feedback
