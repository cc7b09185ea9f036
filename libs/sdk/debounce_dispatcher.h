#pragma once
#include <functional>

#include "engine/tasks/task.h"

namespace orvane_sdk {

class SdkRuntime;

// Coalesces bursts of saves: of dispatches less than the delay apart only the last one runs,
// once, the delay after its own dispatch (on the loop's unscaled time, so a paused game still
// saves). One timer serves a whole burst, however long: each dispatch only moves its due time.
//
//   idle --Dispatch--> waiting (due = now + delay) --Dispatch--> waiting (due moved)
//   waiting --due reached--> runs the last action --> idle
//   waiting --RunPending (quit hook)--> runs it now --> idle
//
// A pending action dies with the dispatcher unless the quit hook ran it first.
//
// With a longest wait, a burst that never pauses still runs its last action at most that long
// after the burst's first dispatch, so a stream of changes cannot hold its save off for ever.
class DebounceDispatcher {
public:
    using Action = std::function<void()>;

    // maxWaitMs 0: no longest wait (a steady stream waits for its pause).
    DebounceDispatcher(SdkRuntime& runtime, int debounceMs, int maxWaitMs = 0);
    ~DebounceDispatcher();
    DebounceDispatcher(const DebounceDispatcher&) = delete;
    DebounceDispatcher& operator=(const DebounceDispatcher&) = delete;

    void Dispatch(Action debouncedAction);
    // Runs the waiting action now, if there is one.
    void RunPending();
    bool HasPending() const { return static_cast<bool>(_prevDebouncedAction); }
    int DebounceMs() const { return _debounceMs; }

private:
    engine::tasks::Task<void> WaitAndRun();
    void Run();

    SdkRuntime& _runtime;
    int _debounceMs;
    int _maxWaitMs;
    Action _prevDebouncedAction;
    double _due = 0;       // unscaled seconds
    double _deadline = 0;  // unscaled seconds; the longest wait's end, when there is one
    bool _waiting = false;
    engine::tasks::TaskScope _tasks;  // last: the waiting timer goes before the fields it reads
};

}  // namespace orvane_sdk
