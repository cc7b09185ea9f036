#pragma once
#include <exception>
#include <vector>

#include "engine/tasks/task.h"

namespace engine::tasks {

// Completes when every task has; the first failure (in argument order) is rethrown only after
// all have ended, so none is dropped half-way.
inline Task<void> WhenAll(std::vector<Task<void>> tasks) {
    std::exception_ptr first;
    for (auto& t : tasks) {
        try {
            co_await t;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

template <class A, class B>
Task<void> WhenAll(Task<A> a, Task<B> b) {
    std::exception_ptr first;
    try {
        co_await a;
    } catch (...) {
        first = std::current_exception();
    }
    try {
        co_await b;
    } catch (...) {
        if (!first) first = std::current_exception();
    }
    if (first) std::rethrow_exception(first);
}

}  // namespace engine::tasks
