#pragma once
#include <chrono>
#include <cstdint>
#include <memory>

#include "engine/di/inject.h"
#include "engine/loop/clock.h"
#include "engine/loop/main_loop.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/scheduler.h"
#include "game/common/i_timer.h"

namespace game::common {

// The countdown every deferred reward, the energy label and the victory screen use.
//
//   Start ──> tick loop: while EndTime > now ─┬─ Stop requested? ──> stop callback, ends cancelled
//                                             └─ wait 1 s, tick unless paused
//             end reached ──> Stop requested? ──> stop callback, ends cancelled
//                             otherwise       ──> finish callback, once
//
// Stop invokes the stop callback at once; the loop sees the request after its current wait, so a
// stop during a wait is followed by one more tick and a second stop callback, and never by the
// finish: a revoked refill must not be granted by the timer it had. A timer whose loop ended
// cancelled (or by a failing callback) is only marked active by a later Start.
//
// Always owned through a shared pointer (Create): the loop holds the timer only while it calls
// back, so a callback may drop the last owner, and a timer nobody owns stops at the next frame.
// Now is the injected wall clock, so virtual-time runs and tests agree with the frames that ran.
class Timer final : public ITimer, public std::enable_shared_from_this<Timer> {
public:
    static constexpr std::chrono::milliseconds TICK_INTERVAL{1000};

    static std::shared_ptr<Timer> Create(std::int64_t endTimeUnixMs, const engine::loop::IWallClock& clock,
                                         engine::tasks::Scheduler& scheduler);
    ~Timer() override;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    std::int64_t EndTime() const override { return _endTime; }
    std::chrono::milliseconds RemainingTime() const override;

    TimerCallback& OnTimerStartCallback() override { return _onStart; }
    TimerCallback& OnTimerPauseCallback() override { return _onPause; }
    TimerCallback& OnTimerStopCallback() override { return _onStop; }
    TimerCallback& OnTimerTickCallback() override { return _onTick; }
    FinishCallback& OnTimerFinishCallback() override { return _onFinish; }

    // A Start while the loop still runs only marks the timer active: no second loop, no callback.
    void Start() override;
    void Stop() override;
    void Reset() override { _isPaused = false; }
    void Pause() override { _isPaused = true; }

    bool IsActivated() const override { return _isActivated; }
    bool IsPaused() const override { return _isPaused; }
    bool IsRunning() const { return _loop == LoopState::Running; }

private:
    enum class LoopState { None, Running, Finished, Cancelled, Faulted };

    struct PrivateTag {};

public:
    Timer(PrivateTag, std::int64_t endTimeUnixMs, const engine::loop::IWallClock& clock,
          engine::tasks::Scheduler& scheduler);

private:
    static engine::tasks::Task<void> TickLoop(std::weak_ptr<Timer> weak, engine::tasks::Scheduler& scheduler,
                                              engine::tasks::CancellationToken stop,
                                              engine::tasks::CancellationToken gone);
    bool EndIsAhead() const { return _endTime > _clock.NowUnixMs(); }

    std::int64_t _endTime;
    const engine::loop::IWallClock& _clock;
    engine::tasks::Scheduler& _scheduler;
    // Stop: seen by the loop at its next check. Gone: the timer was destroyed, the wait ends now.
    engine::tasks::CancellationSource _tickCancellationTokenSource;
    engine::tasks::CancellationSource _goneSource;
    LoopState _loop = LoopState::None;
    bool _isActivated = false;
    bool _isPaused = false;
    TimerCallback _onStart, _onPause, _onStop, _onTick;
    FinishCallback _onFinish;
};

// Makes timers on the main loop's clock; bound once for the whole game.
class TimerFactory {
public:
    using Inject = engine::di::Inject<engine::loop::IWallClock&, engine::loop::MainLoop&>;

    TimerFactory(const engine::loop::IWallClock& clock, engine::loop::MainLoop& loop)
        : _clock(clock), _scheduler(loop.Tasks()) {}

    std::shared_ptr<Timer> Create(std::int64_t endTimeUnixMs) const {
        return Timer::Create(endTimeUnixMs, _clock, _scheduler);
    }
    std::int64_t NowUnixMs() const { return _clock.NowUnixMs(); }
    const engine::loop::IWallClock& Clock() const { return _clock; }

private:
    const engine::loop::IWallClock& _clock;
    engine::tasks::Scheduler& _scheduler;
};

}  // namespace game::common
