#pragma once
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/signals/callback.h"
#include "engine/tasks/scheduler.h"

// One frame, in this order:
//   advance time -> fixed steps (physics) -> pre-update (polling: web requests, input)
//   -> task pump (delays, frame waits, conditions resume here) -> update -> late update
//   (data binders) -> end of frame (clean-up, drawing)
// The caller decides how long a frame is: real time in a window, a fixed 1/60 s in --fast and
// in tests, so virtual runs never sleep.
namespace engine::loop {

struct FrameTime {
    double time = 0;           // game time, scaled
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    std::uint64_t frame = 0;

    // Game time in whole milliseconds, as scripts, logs and stats lines stamp it.
    std::int64_t TimeMs() const { return std::llround(time * 1000.0); }
};

class MainLoop {
public:
    using Phase = signals::Callback<float>;

    MainLoop() = default;
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    // Runs one frame that lasted unscaledDelta seconds.
    void Frame(double unscaledDelta);
    // A frame of the target rate's length (virtual time).
    void StepFrame() { Frame(1.0 / _targetFrameRate); }
    // Runs virtual frames until the predicate holds; false when maxFrames ran out first.
    bool RunUntil(const std::function<bool()>& done, std::uint64_t maxFrames = 100000);
    void RunFrames(std::uint64_t count);
    void RunSeconds(double seconds);

    const FrameTime& Time() const { return _time; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps > 0 ? fps : 60; }
    float FixedDeltaTime() const { return _fixedDelta; }
    void SetFixedDeltaTime(float dt) { _fixedDelta = dt > 0 ? dt : 0.02f; }

    tasks::Scheduler& Tasks() { return _scheduler; }

    // Phase callbacks receive the phase's delta in seconds (fixed steps: the fixed delta).
    Phase& OnFixedUpdate() { return _fixedUpdate; }
    Phase& OnPreUpdate() { return _preUpdate; }
    Phase& OnUpdate() { return _update; }
    Phase& OnLateUpdate() { return _lateUpdate; }
    Phase& OnEndOfFrame() { return _endOfFrame; }

    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

private:
    FrameTime _time;
    float _timeScale = 1.0f;
    int _targetFrameRate = 60;
    float _fixedDelta = 0.02f;
    double _fixedAccumulator = 0;
    bool _quitRequested = false;
    Phase _fixedUpdate, _preUpdate, _update, _lateUpdate, _endOfFrame;
    tasks::Scheduler _scheduler;  // last: pending tasks are destroyed before the phases they may use
};

}  // namespace engine::loop
