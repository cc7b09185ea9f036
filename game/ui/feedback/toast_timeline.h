#pragma once
#include "game/ui/feedback/feedback_configs.h"

namespace game::ui::feedback {

// One toast's life, driven by frame time:
//
//   FadingIn --showDuration--> Visible --duration--> FadingOut --hideDuration--> Done
//
// A negative duration stays Visible until Hide() is called.
class ToastTimeline {
public:
    enum class Phase { FadingIn, Visible, FadingOut, Done };

    explicit ToastTimeline(const ToastData& data);

    void Tick(float deltaSeconds);
    void Hide();

    Phase CurrentPhase() const { return _phase; }
    bool IsVisible() const { return _phase == Phase::Visible; }
    bool IsDone() const { return _phase == Phase::Done; }
    float Alpha() const { return _alpha; }
    // Seconds fully visible still to come (negative: kept up).
    float Duration() const { return _duration; }

private:
    ToastData _data;
    Phase _phase = Phase::FadingIn;
    float _alpha = 0.0f;
    float _elapsed = 0.0f;  // within the current fade
    float _duration = 0.0f;
};

}  // namespace game::ui::feedback
