/*
 * Runs only the latest of a burst of actions, once calls pause or a maximum wait ends. Dispatch
 * stores the action and moves the due time, which a single waiting task rereads after each delay;
 * RunPending cancels that wait and runs the action at once.
 */
#include "libs/sdk/debounce_dispatcher.h"

#include <exception>
#include <utility>

#include "engine/log/log.h"
#include "libs/sdk/log_texts.h"
#include "libs/sdk/sdk_runtime.h"

namespace orvane_sdk {

DebounceDispatcher::DebounceDispatcher(SdkRuntime& runtime, int debounceMs, int maxWaitMs)
    : _runtime(runtime), _debounceMs(debounceMs < 0 ? 0 : debounceMs), _maxWaitMs(maxWaitMs < 0 ? 0 : maxWaitMs) {
    _runtime.Add(this);
}

DebounceDispatcher::~DebounceDispatcher() { _runtime.Remove(this); }

void DebounceDispatcher::Dispatch(Action debouncedAction) {
    _prevDebouncedAction = std::move(debouncedAction);
    const double now = _runtime.Loop().Time().unscaledTime;
    _due = now + _debounceMs / 1000.0;
    // Set by a burst's first call: with 100 ms debounce and 250 ms maximum, calls at 0, 80 and 160
    // ms are due at 250, not 260. A maximum of 0 sets no cap.
    if (!_waiting) _deadline = now + _maxWaitMs / 1000.0;
    if (_maxWaitMs > 0 && _due > _deadline) _due = _deadline;
    if (_waiting) return;
    _waiting = true;
    _tasks.Run(WaitAndRun());
}

void DebounceDispatcher::RunPending() {
    if (!_prevDebouncedAction) return;
    _tasks.CancelAll();
    _waiting = false;
    Run();
}

engine::tasks::Task<void> DebounceDispatcher::WaitAndRun() {
    auto& tasks = _runtime.Loop().Tasks();
    // A microsecond of slack: the timer's own sum may round a hair below the due time.
    for (double left = _due - tasks.UnscaledTime(); left > 1e-6; left = _due - tasks.UnscaledTime())
        co_await tasks.DelaySeconds(left, engine::tasks::TimeKind::Unscaled);
    _waiting = false;
    Run();
}

void DebounceDispatcher::Run() {
    // Emptied before the call, so an action that dispatches again keeps its new one.
    Action action = std::exchange(_prevDebouncedAction, nullptr);
    if (!action) return;
    try {
        action();
    } catch (const std::exception& e) {
        engine::log::Error(log_texts::kDebouncedActionFailed, e.what());
    }
}

}  // namespace orvane_sdk
