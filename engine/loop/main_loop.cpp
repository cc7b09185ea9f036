/*
 * Turns a frame's length into clock updates, fixed steps, phase callbacks and a task pump; the Run
 * helpers all reach Frame through StepFrame, so virtual frames get the same clamping and order.
 */
#include "engine/loop/main_loop.h"

namespace engine::loop {

void MainLoop::Frame(double unscaledDelta) {
    if (unscaledDelta < 0) unscaledDelta = 0;
    // A long stall (debugger, suspended laptop) must not turn into a burst of game time.
    if (unscaledDelta > 0.25) unscaledDelta = 0.25;
    double delta = unscaledDelta * _timeScale;
    _time.frame += 1;
    _time.unscaledDeltaTime = static_cast<float>(unscaledDelta);
    _time.deltaTime = static_cast<float>(delta);
    _time.unscaledTime += unscaledDelta;
    _time.time += delta;

    _fixedAccumulator += delta;
    int steps = 0;
    while (_fixedAccumulator >= _fixedDelta && steps < 8) {
        _fixedAccumulator -= _fixedDelta;
        ++steps;
        _fixedUpdate.Invoke(_fixedDelta);
    }
    // At 0.25 s and a 0.02 s step, 8 steps use 0.16 s and the other 0.09 s is dropped, so slow
    // frames build no backlog.
    if (steps == 8) _fixedAccumulator = 0;

    _preUpdate.Invoke(_time.deltaTime);
    _scheduler.SetTimes(_time.time, _time.unscaledTime, _time.frame);
    _scheduler.Pump();
    _update.Invoke(_time.deltaTime);
    _lateUpdate.Invoke(_time.deltaTime);
    _endOfFrame.Invoke(_time.deltaTime);
}

bool MainLoop::RunUntil(const std::function<bool()>& done, std::uint64_t maxFrames) {
    for (std::uint64_t i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        StepFrame();
    }
    // Checked once more so a condition met by the last frame still counts.
    return done();
}

void MainLoop::RunFrames(std::uint64_t count) {
    for (std::uint64_t i = 0; i < count; ++i) StepFrame();
}

void MainLoop::RunSeconds(double seconds) {
    // Unscaled, so a time scale of 0 cannot keep this loop from ending.
    double end = _time.unscaledTime + seconds;
    while (_time.unscaledTime + 1e-9 < end) StepFrame();
}

}  // namespace engine::loop
