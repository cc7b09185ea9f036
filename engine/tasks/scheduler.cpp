/*
 * Suspends coroutines on a delay, a frame or a condition and resumes them from Pump. Each wait is
 * entered in _live under its own id and the queues hold only ids, so an entry whose wait has ended
 * is looked up, found missing and skipped. SetTimes supplies the clocks and frame number Pump
 * compares against, so it has to come before Pump in each frame. Cancelling marks a wait and posts
 * its id; a later Pump resumes it and Finish throws inside the coroutine.
 */
#include "engine/tasks/scheduler.h"

#include <algorithm>

namespace engine::tasks {

namespace detail {
// A nonzero id means the wait is still registered, as when a suspended frame is destroyed;
// ResumeId zeroes it first, so a finished wait skips this.
Waiter::~Waiter() {
    if (id != 0 && scheduler) scheduler->Deregister(id);
}
void Waiter::Finish(const CancellationToken& token) {
    // Not suspended at all: the token was already cancelled when the wait began.
    if (!handle && token.IsCancellationRequested()) throw OperationCanceledException();
    registration.Reset();
    // An exception from the predicate wins over a cancellation.
    if (error) std::rethrow_exception(error);
    if (cancelled) throw OperationCanceledException();
}
}  // namespace detail

Scheduler::~Scheduler() {
    // Destroy pending frames first, while the queues they deregister from still exist.
    _detached.CancelAll();
}

void Scheduler::SetTimes(double gameTime, double unscaledTime, std::uint64_t frame) {
    _gameTime = gameTime;
    _unscaledTime = unscaledTime;
    _frame = frame;
}

std::uint64_t Scheduler::Register(detail::Waiter* w, std::coroutine_handle<> h, const CancellationToken& token) {
    w->scheduler = this;
    w->handle = h;
    w->id = ++_nextId;
    // This must precede token.Register, which runs the callback at once on a cancelled token, and
    // Cancelled ignores an id that is not in _live.
    _live.emplace(w->id, w);
    if (token.CanBeCanceled()) {
        auto id = w->id;
        w->registration = token.Register([this, id] { Cancelled(id); });
    }
    return w->id;
}

std::size_t Scheduler::PendingTimers() const {
    std::size_t timers = 0;
    for (const auto& [id, waiter] : _live)
        if (waiter->timer) ++timers;
    return timers;
}

void Scheduler::Deregister(std::uint64_t id) {
    auto it = _live.find(id);
    if (it == _live.end()) return;
    // The heap entry cannot be taken out from the middle, so it is only counted as stale.
    if (it->second->timer) ++_staleTimers;
    _live.erase(it);
}

// Timer entries are removed lazily when they come due; a flow that keeps cancelling long delays
// would otherwise grow the heaps without bound, so rebuild them once most entries are stale.
void Scheduler::DropStaleTimers() {
    std::size_t total = _gameTimers.size() + _unscaledTimers.size();
    // With 4000 entries, 1500 stale ones are left alone and 2000 trigger the rebuild.
    if (_staleTimers < 1024 || _staleTimers * 2 < total) return;
    for (TimerHeap* heap : {&_gameTimers, &_unscaledTimers}) {
        std::vector<TimerEntry> keep;
        keep.reserve(heap->size());
        while (!heap->empty()) {
            if (_live.count(heap->top().id)) keep.push_back(heap->top());
            heap->pop();
        }
        *heap = TimerHeap(std::greater<TimerEntry>(), std::move(keep));
    }
    _staleTimers = 0;
}

void Scheduler::Cancelled(std::uint64_t id) {
    auto it = _live.find(id);
    if (it == _live.end()) return;
    it->second->cancelled = true;
    // Resuming is left to Pump, so the coroutine does not run inside the caller's Cancel().
    _posted.push_back(id);
}

void Scheduler::ResumeId(std::uint64_t id, bool cancelled) {
    auto it = _live.find(id);
    if (it == _live.end()) return;
    detail::Waiter* w = it->second;
    if (w->cancelled && !cancelled) return;  // a posted cancellation resumes it instead
    if (cancelled && w->timer) ++_staleTimers;
    // Unregister before resuming: the coroutine may finish and destroy the waiter, so w must not
    // be touched after resume().
    _live.erase(it);
    w->id = 0;
    w->handle.resume();
}

void Scheduler::PumpTimers(TimerHeap& heap, double now) {
    while (!heap.empty()) {
        const TimerEntry& top = heap.top();
        // A timer never fires in the frame it was started: a delay of 0 begun in frame 10 waits
        // for frame 11. This also ends the loop when resumed coroutines keep starting zero delays.
        if (top.due > now || top.frame >= _frame) break;
        auto id = top.id;
        heap.pop();
        if (!_live.count(id)) {
            if (_staleTimers > 0) --_staleTimers;
            continue;
        }
        ResumeId(id, false);
    }
}

void Scheduler::Pump() {
    // Swapping first means cancellations posted by the coroutines resumed here wait for the next
    // pump.
    _postedSwap.clear();
    std::swap(_posted, _postedSwap);
    for (auto id : _postedSwap) ResumeId(id, true);

    DropStaleTimers();
    PumpTimers(_gameTimers, _gameTime);
    PumpTimers(_unscaledTimers, _unscaledTime);

    _frameWaitsSwap.clear();
    std::swap(_frameWaits, _frameWaitsSwap);
    for (auto id : _frameWaitsSwap) ResumeId(id, false);

    // Conditions: test those registered before this pump, in order; keep the ones still waiting.
    std::size_t n = _conditions.size();
    std::size_t keep = 0;
    for (std::size_t i = 0; i < n; ++i) {
        auto id = _conditions[i];
        auto it = _live.find(id);
        // A cancelled condition leaves the list untested; its posted id resumes it.
        if (it == _live.end() || it->second->cancelled) continue;
        auto* w = it->second;
        bool ready = false;
        try {
            ready = (*w->predicate)();
        } catch (...) {
            // Stored so that Finish rethrows it in the waiting coroutine instead of here, where it
            // would stop the pump.
            w->error = std::current_exception();
            ready = true;
        }
        if (ready) {
            ResumeId(id, false);
        } else {
            // keep never passes i, so this overwrites only slots already visited.
            _conditions[keep++] = id;
        }
    }
    // Conditions added while resuming sit after n; keep them for the next pump.
    _conditions.erase(_conditions.begin() + static_cast<std::ptrdiff_t>(keep),
                      _conditions.begin() + static_cast<std::ptrdiff_t>(n));
}

void Scheduler::DelayAwaiter::await_suspend(std::coroutine_handle<> h) {
    auto id = s->Register(&w, h, token);
    if (seconds < 0) seconds = 0;
    w.timer = true;
    double now = kind == TimeKind::Game ? s->_gameTime : s->_unscaledTime;
    // At game time 12.5, a delay of 2 seconds is due at 14.5.
    TimerEntry e{now + seconds, ++s->_seq, id, s->_frame};
    (kind == TimeKind::Game ? s->_gameTimers : s->_unscaledTimers).push(e);
}
void Scheduler::DelayAwaiter::await_resume() { w.Finish(token); }

void Scheduler::FrameAwaiter::await_suspend(std::coroutine_handle<> h) {
    s->_frameWaits.push_back(s->Register(&w, h, token));
}
void Scheduler::FrameAwaiter::await_resume() { w.Finish(token); }

void Scheduler::ConditionAwaiter::await_suspend(std::coroutine_handle<> h) {
    // Points into the awaiter, which stays alive in the suspended coroutine's frame for the whole
    // wait.
    w.predicate = &predicate;
    s->_conditions.push_back(s->Register(&w, h, token));
}
void Scheduler::ConditionAwaiter::await_resume() { w.Finish(token); }

}  // namespace engine::tasks
