#pragma once
#include <coroutine>
#include <cstddef>
#include <exception>
#include <optional>
#include <stdexcept>
#include <unordered_set>
#include <utility>

// Coroutine tasks on the main loop.
//
// A Task starts running as soon as it is called (eager) and runs until its first suspension.
// Exactly one of these then owns it:
//   - the Task object (the caller awaits it, or keeps it and checks it later), or
//   - a TaskScope, after Run(std::move(task)): started without awaiting. The scope destroys the
//     unfinished frame when the scope itself goes (an object's tasks die with the object), and an
//     exception that ends such a task is logged as an error, since nobody else will see it.
// A Task object destroyed while its coroutine is still suspended destroys the frame and logs an
// error (a dropped task is a bug) unless this happens during a scope's teardown.
namespace engine::tasks {

class TaskScope;
template <class T = void>
class Task;

namespace detail {

void ReportDetachedFailure(std::exception_ptr e);
void ReportDroppedTask();
bool InTeardown();
void CountFrameMade() noexcept;
void CountFrameGone() noexcept;

struct PromiseBase {
    PromiseBase() noexcept { CountFrameMade(); }
    ~PromiseBase() { CountFrameGone(); }
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;

    std::coroutine_handle<> continuation;
    std::exception_ptr exception;
    TaskScope* scope = nullptr;
    bool done = false;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept;
        void await_resume() noexcept {}
    };

    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { exception = std::current_exception(); }
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object();
    void return_void() noexcept {}
};

}  // namespace detail

// Frames of every Task made and not yet destroyed, in the whole process: those running or waiting
// on something. A run that keeps starting tasks which never end shows here as a count that grows.
std::size_t LiveTaskFrames() noexcept;

// Owns started-without-awaiting tasks; destroying the scope destroys the ones still pending.
class TaskScope {
public:
    TaskScope() = default;
    TaskScope(const TaskScope&) = delete;
    TaskScope& operator=(const TaskScope&) = delete;
    ~TaskScope() { CancelAll(); }

    template <class T>
    void Run(Task<T>&& task);

    // Destroys every pending task of this scope now (no resumption, locals' destructors run).
    void CancelAll();
    std::size_t Pending() const { return _pending.size(); }

    // Called by a finished frame of this scope; destroys it.
    void OnDone(std::coroutine_handle<> h) noexcept;

private:
    std::unordered_set<void*> _pending;
};

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : _h(h) {}
    Task(Task&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Reset();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(_h); }
    bool IsCompleted() const { return _h && _h.promise().done; }
    bool IsFaulted() const { return IsCompleted() && _h.promise().exception; }

    // The result of a completed task (rethrows its exception). Only once for move-only results.
    decltype(auto) GetResult() {
        if (!IsCompleted()) throw std::logic_error("Task result read before completion");
        auto& p = _h.promise();
        if (p.exception) std::rethrow_exception(p.exception);
        if constexpr (!std::is_void_v<T>) return std::move(*p.value);
    }

    struct Awaiter {
        Handle h;
        bool await_ready() const noexcept { return !h || h.promise().done; }
        void await_suspend(std::coroutine_handle<> c) {
            if (h.promise().continuation) throw std::logic_error("A task can be awaited only once at a time");
            h.promise().continuation = c;
        }
        T await_resume() {
            if (!h) throw std::logic_error("Awaiting an empty task");
            auto& p = h.promise();
            if (p.exception) std::rethrow_exception(p.exception);
            if constexpr (!std::is_void_v<T>) return std::move(*p.value);
        }
    };
    Awaiter operator co_await() const& noexcept { return Awaiter{_h}; }
    Awaiter operator co_await() const&& noexcept { return Awaiter{_h}; }

    // Hands the frame over (used by TaskScope).
    Handle Release() { return std::exchange(_h, {}); }

private:
    void Reset() {
        if (!_h) return;
        if (!_h.promise().done && !detail::InTeardown()) detail::ReportDroppedTask();
        std::exchange(_h, {}).destroy();
    }
    Handle _h;
};

namespace detail {

template <class T>
Task<T> Promise<T>::get_return_object() {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}

template <class P>
std::coroutine_handle<> PromiseBase::FinalAwaiter::await_suspend(std::coroutine_handle<P> h) noexcept {
    auto& p = h.promise();
    p.done = true;
    if (p.continuation) return p.continuation;
    if (p.scope) {
        if (p.exception) ReportDetachedFailure(p.exception);
        p.scope->OnDone(h);  // destroys the frame
    }
    return std::noop_coroutine();
}

}  // namespace detail

template <class T>
void TaskScope::Run(Task<T>&& task) {
    if (!task.Valid()) return;
    if (task.IsCompleted()) {
        if (task.IsFaulted()) {
            auto h = task.Release();
            detail::ReportDetachedFailure(h.promise().exception);
            h.destroy();
        }
        return;
    }
    auto h = task.Release();
    h.promise().scope = this;
    _pending.insert(h.address());
}

// A task that has already finished (for implementations with nothing to wait for).
inline Task<void> CompletedTask() { co_return; }
template <class T>
Task<T> FromResult(T value) { co_return value; }

}  // namespace engine::tasks
