#pragma once
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"

namespace engine::tasks {

// A task completed from outside (a button press, a finished request). Any number of tasks may
// await it; only the first completion counts. Awaiting tasks resume inside the Try... call, in
// the order they began to wait.
template <class T = void>
class CompletionSource {
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    struct State {
        bool done = false;
        std::optional<Stored> value;
        std::exception_ptr error;
        std::vector<std::coroutine_handle<>> waiters;
    };

public:
    CompletionSource() : _s(std::make_shared<State>()) {}

    bool IsCompleted() const { return _s->done; }

    template <class U = T>
        requires(!std::is_void_v<U>)
    bool TrySetResult(U value) {
        if (_s->done) return false;
        _s->value.emplace(std::move(value));
        return Complete();
    }
    template <class U = T>
        requires std::is_void_v<U>
    bool TrySetResult() {
        if (_s->done) return false;
        _s->value.emplace();
        return Complete();
    }
    bool TrySetException(std::exception_ptr e) {
        if (_s->done) return false;
        _s->error = std::move(e);
        return Complete();
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }

    struct Awaiter {
        std::shared_ptr<State> s;
        std::coroutine_handle<> h;
        bool await_ready() const noexcept { return s->done; }
        void await_suspend(std::coroutine_handle<> c) {
            h = c;
            s->waiters.push_back(c);
        }
        T await_resume() {
            h = {};
            if (s->error) std::rethrow_exception(s->error);
            if constexpr (!std::is_void_v<T>) return *s->value;
        }
        Awaiter(std::shared_ptr<State> st) : s(std::move(st)) {}
        Awaiter(const Awaiter&) = delete;
        ~Awaiter() {
            // A frame destroyed while waiting must not be resumed later.
            if (h) std::erase(s->waiters, h);
        }
    };
    Awaiter operator co_await() const { return Awaiter(_s); }

    Task<T> AsTask() const {
        auto s = *this;
        co_return co_await s;
    }

private:
    bool Complete() {
        auto s = _s;
        s->done = true;
        while (!s->waiters.empty()) {
            auto h = s->waiters.front();
            s->waiters.erase(s->waiters.begin());
            h.resume();
        }
        return true;
    }
    std::shared_ptr<State> _s;
};

}  // namespace engine::tasks
