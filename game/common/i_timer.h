#pragma once
#include <chrono>
#include <cstdint>

#include "engine/signals/callback.h"

namespace game::common {

// A countdown to a wall-clock moment, checked once a second on the main loop. Subscribers add and
// remove themselves through the callbacks (Add/Remove, or Connect for a scoped subscription).
class ITimer {
public:
    using TimerCallback = engine::signals::Callback<ITimer&>;
    using FinishCallback = engine::signals::Callback<>;

    virtual ~ITimer() = default;

    // The moment it finishes, in Unix milliseconds (UTC).
    virtual std::int64_t EndTime() const = 0;
    // EndTime - now; negative once the end has passed.
    virtual std::chrono::milliseconds RemainingTime() const = 0;

    virtual TimerCallback& OnTimerStartCallback() = 0;
    // Kept for subscribers that want it; pausing invokes nothing.
    virtual TimerCallback& OnTimerPauseCallback() = 0;
    virtual TimerCallback& OnTimerStopCallback() = 0;
    virtual TimerCallback& OnTimerTickCallback() = 0;
    virtual FinishCallback& OnTimerFinishCallback() = 0;

    virtual void Start() = 0;
    virtual void Stop() = 0;
    // Clears the paused flag.
    virtual void Reset() = 0;
    // Suppresses ticks until Reset; the finish still comes.
    virtual void Pause() = 0;

    virtual bool IsActivated() const = 0;
    virtual bool IsPaused() const = 0;
};

}  // namespace game::common
