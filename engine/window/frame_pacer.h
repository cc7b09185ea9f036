#pragma once
#include <functional>

namespace engine::window {

// Real-time frames capped at a rate: where vsync does not hold the frame (software renderer,
// hidden window) it waits out the rest of the frame. The clock and the wait are injectable so
// the pacing can be checked without real time passing.
class FramePacer {
public:
    using Clock = std::function<double()>;       // seconds, monotonic
    using Sleep = std::function<void(double)>;   // seconds

    explicit FramePacer(int framesPerSecond = 60, Clock clock = {}, Sleep sleep = {});

    // Waits for the next frame's start and returns the time since the previous one (seconds).
    double NextFrame();
    void SetRate(int framesPerSecond);
    double FrameSeconds() const { return _frame; }

private:
    double _frame;
    Clock _clock;
    Sleep _sleep;
    double _last = -1;
    double _next = 0;
};

}  // namespace engine::window
