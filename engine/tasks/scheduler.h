#pragma once
#include <chrono>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <queue>
#include <unordered_map>
#include <vector>

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"

// Where suspended tasks wait and are resumed, once per frame, by Pump():
//
//   cancelled waits (posted)  ->  due game-time timers  ->  due unscaled timers
//   ->  next-frame waits (registered before this pump)  ->  conditions (in registration order)
//
// Nothing is resumed inline from the call that registers or cancels a wait: a cancelled wait
// throws OperationCanceledException in its task at the next pump. A wait registered during a
// pump resumes at the earliest in the next one. Timers sit in heaps, so pending delays cost
// nothing per frame until they are due.
//
// g++ 12 can destroy a capturing lambda twice when it is a temporary inside a co_await
// expression: name the predicate first (auto ready = [&] {...}; co_await WaitUntil(ready);).
namespace engine::tasks {

enum class TimeKind { Game, Unscaled };

class Scheduler;

namespace detail {
struct Waiter {
    Scheduler* scheduler = nullptr;
    std::coroutine_handle<> handle;
    std::uint64_t id = 0;
    bool cancelled = false;
    std::exception_ptr error;
    std::function<bool()>* predicate = nullptr;  // conditions only
    bool timer = false;
    CancelRegistration registration;

    Waiter() = default;
    Waiter(const Waiter&) = delete;
    Waiter& operator=(const Waiter&) = delete;
    Waiter(Waiter&& o) noexcept : scheduler(o.scheduler) {}
    ~Waiter();
    void Resume();
    void Finish(const CancellationToken& token);  // throws the cancellation or predicate error
};
}  // namespace detail

class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Set by the main loop before each pump.
    void SetTimes(double gameTime, double unscaledTime, std::uint64_t frame);
    double GameTime() const { return _gameTime; }
    double UnscaledTime() const { return _unscaledTime; }
    std::uint64_t Frame() const { return _frame; }

    void Pump();

    struct DelayAwaiter {
        Scheduler* s;
        double seconds;
        TimeKind kind;
        CancellationToken token;
        detail::Waiter w;
        bool await_ready() const noexcept { return token.IsCancellationRequested(); }
        void await_suspend(std::coroutine_handle<> h);
        void await_resume();
    };
    struct FrameAwaiter {
        Scheduler* s;
        CancellationToken token;
        detail::Waiter w;
        bool await_ready() const noexcept { return token.IsCancellationRequested(); }
        void await_suspend(std::coroutine_handle<> h);
        void await_resume();
    };
    struct ConditionAwaiter {
        Scheduler* s;
        std::function<bool()> predicate;
        CancellationToken token;
        detail::Waiter w;
        bool await_ready() { return token.IsCancellationRequested() || predicate(); }
        void await_suspend(std::coroutine_handle<> h);
        void await_resume();
    };

    DelayAwaiter Delay(std::chrono::milliseconds ms, TimeKind kind = TimeKind::Game, CancellationToken token = {}) {
        return DelayAwaiter{this, static_cast<double>(ms.count()) / 1000.0, kind, std::move(token), {}};
    }
    DelayAwaiter DelaySeconds(double seconds, TimeKind kind = TimeKind::Game, CancellationToken token = {}) {
        return DelayAwaiter{this, seconds, kind, std::move(token), {}};
    }
    FrameAwaiter NextFrame(CancellationToken token = {}) { return FrameAwaiter{this, std::move(token), {}}; }
    // Completes at once when the predicate already holds; otherwise tested once per pump.
    ConditionAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token = {}) {
        return ConditionAwaiter{this, std::move(predicate), std::move(token), {}};
    }
    ConditionAwaiter WaitWhile(std::function<bool()> predicate, CancellationToken token = {}) {
        return WaitUntil([p = std::move(predicate)] { return !p(); }, std::move(token));
    }

    // Starts a task without awaiting it; it lives until it ends or the scheduler goes.
    template <class T>
    void Run(Task<T>&& task) { _detached.Run(std::move(task)); }
    TaskScope& Detached() { return _detached; }

    std::size_t PendingWaits() const { return _live.size(); }
    // Of those, the delays (game time and unscaled) not yet due.
    std::size_t PendingTimers() const;
    std::size_t QueuedTimerEntries() const { return _gameTimers.size() + _unscaledTimers.size(); }

private:
    friend struct detail::Waiter;
    struct TimerEntry {
        double due;
        std::uint64_t seq;
        std::uint64_t id;
        std::uint64_t frame;
        bool operator>(const TimerEntry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    using TimerHeap = std::priority_queue<TimerEntry, std::vector<TimerEntry>, std::greater<TimerEntry>>;

    std::uint64_t Register(detail::Waiter* w, std::coroutine_handle<> h, const CancellationToken& token);
    void Deregister(std::uint64_t id);
    void DropStaleTimers();
    void Cancelled(std::uint64_t id);
    void ResumeId(std::uint64_t id, bool cancelled);
    void PumpTimers(TimerHeap& heap, double now);

    double _gameTime = 0;
    double _unscaledTime = 0;
    std::uint64_t _frame = 0;
    std::uint64_t _nextId = 0;
    std::uint64_t _seq = 0;
    std::size_t _staleTimers = 0;  // heap entries whose wait ended early (cancelled or destroyed)
    std::unordered_map<std::uint64_t, detail::Waiter*> _live;
    TimerHeap _gameTimers;
    TimerHeap _unscaledTimers;
    std::vector<std::uint64_t> _frameWaits;
    std::vector<std::uint64_t> _frameWaitsSwap;
    std::vector<std::uint64_t> _conditions;
    std::vector<std::uint64_t> _posted;
    std::vector<std::uint64_t> _postedSwap;
    TaskScope _detached;  // last member: its frames deregister from the queues above when destroyed
};

}  // namespace engine::tasks
