#include "game/common/timer.h"

#include <exception>

#include "engine/log/log.h"
#include "game/common/log_texts.h"

namespace game::common {

using engine::tasks::CancellationToken;

std::shared_ptr<Timer> Timer::Create(std::int64_t endTimeUnixMs, const engine::loop::IWallClock& clock,
                                     engine::tasks::Scheduler& scheduler) {
    return std::make_shared<Timer>(PrivateTag{}, endTimeUnixMs, clock, scheduler);
}

Timer::Timer(PrivateTag, std::int64_t endTimeUnixMs, const engine::loop::IWallClock& clock,
             engine::tasks::Scheduler& scheduler)
    : _endTime(endTimeUnixMs), _clock(clock), _scheduler(scheduler) {}

// The loop may be waiting: it wakes at the next pump, finds the timer gone and ends quietly.
Timer::~Timer() { _goneSource.Cancel(); }

std::chrono::milliseconds Timer::RemainingTime() const {
    return std::chrono::milliseconds(_endTime - _clock.NowUnixMs());
}

void Timer::Start() {
    _isActivated = true;
    if (_loop == LoopState::Running || _loop == LoopState::Cancelled || _loop == LoopState::Faulted) return;
    _loop = LoopState::Running;
    _scheduler.Run(TickLoop(weak_from_this(), _scheduler, _tickCancellationTokenSource.Token(), _goneSource.Token()));
    _onStart.Invoke(*this);
}

void Timer::Stop() {
    _isActivated = false;
    if (_loop != LoopState::Running || _tickCancellationTokenSource.IsCancellationRequested()) return;
    _tickCancellationTokenSource.Cancel();
    _onStop.Invoke(*this);
}

engine::tasks::Task<void> Timer::TickLoop(std::weak_ptr<Timer> weak, engine::tasks::Scheduler& scheduler,
                                          CancellationToken stop, CancellationToken gone) {
    // The timer is locked only while the loop looks at it or calls back, never across a wait.
    try {
        // Every callback comes from the main loop's pump, never from inside Start: a timer whose
        // end has already passed finishes on the next frame, once its starter attached callbacks.
        if (auto self = weak.lock(); !self || !self->EndIsAhead()) {
            if (!self) co_return;
            self.reset();
            co_await scheduler.NextFrame(gone);
        }
        for (;;) {
            {
                std::shared_ptr<Timer> self = weak.lock();
                if (!self) co_return;
                if (stop.IsCancellationRequested()) {
                    self->_loop = LoopState::Cancelled;
                    self->_onStop.Invoke(*self);
                    co_return;
                }
                if (!self->EndIsAhead()) {
                    self->_loop = LoopState::Finished;
                    self->_onFinish.Invoke();
                    co_return;
                }
            }
            co_await scheduler.Delay(TICK_INTERVAL, engine::tasks::TimeKind::Unscaled, gone);
            std::shared_ptr<Timer> self = weak.lock();
            if (!self) co_return;
            if (!self->_isPaused) self->_onTick.Invoke(*self);
        }
    } catch (const std::exception& e) {
        // A destroyed timer ends its wait by cancellation; anything else is a failing callback.
        std::shared_ptr<Timer> self = weak.lock();
        if (!self) co_return;
        self->_loop = LoopState::Faulted;
        engine::log::Error(log_texts::kTimerCallbackFailed, self->_endTime, e.what());
    }
}

}  // namespace game::common
