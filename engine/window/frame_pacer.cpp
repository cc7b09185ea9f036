#include "engine/window/frame_pacer.h"

#include <SDL.h>

#include <cmath>

#include "engine/loop/clock.h"

namespace engine::window {

FramePacer::FramePacer(int fps, Clock clock, Sleep sleep) : _frame(1.0 / (fps > 0 ? fps : 60)), _clock(std::move(clock)), _sleep(std::move(sleep)) {
    if (!_clock) _clock = [] { return loop::MonotonicSeconds(); };
    if (!_sleep) _sleep = [](double s) { SDL_Delay(static_cast<Uint32>(std::max(0.0, s * 1000.0))); };
}

void FramePacer::SetRate(int fps) { _frame = 1.0 / (fps > 0 ? fps : 60); }

double FramePacer::NextFrame() {
    double now = _clock();
    if (_last < 0) {
        _last = now;
        _next = now + _frame;
        return _frame;
    }
    if (now < _next) {
        // Sleep in whole milliseconds, leaving the last one to the clock (SDL_Delay overshoots).
        double wait = _next - now;
        if (wait > 0.002) _sleep(wait - 0.001);
        now = _clock();
        while (now < _next) {
            _sleep(0);
            now = _clock();
        }
    }
    double dt = now - _last;
    _last = now;
    // A long stall starts the schedule afresh instead of racing to catch up.
    _next = (now - _next > _frame) ? now + _frame : _next + _frame;
    return dt;
}

}  // namespace engine::window
