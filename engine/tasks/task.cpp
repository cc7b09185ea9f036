#include "engine/tasks/task.h"

#include <atomic>

#include "engine/log/log.h"
#include "engine/tasks/log_texts.h"

namespace engine::tasks {
namespace detail {

static int g_teardownDepth = 0;
// Atomic only so that a task made off the main thread cannot tear the count.
static std::atomic<std::size_t> g_liveFrames{0};

void CountFrameMade() noexcept { g_liveFrames.fetch_add(1, std::memory_order_relaxed); }
void CountFrameGone() noexcept { g_liveFrames.fetch_sub(1, std::memory_order_relaxed); }

bool InTeardown() { return g_teardownDepth > 0; }

void ReportDetachedFailure(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        log::Error(log_texts::kUnhandledException, ex.what());
    } catch (...) {
        log::Error(log_texts::kUnhandledUnknownException);
    }
}

void ReportDroppedTask() { log::Error(log_texts::kTaskDropped); }

struct TeardownGuard {
    TeardownGuard() { ++g_teardownDepth; }
    ~TeardownGuard() { --g_teardownDepth; }
};

}  // namespace detail

std::size_t LiveTaskFrames() noexcept { return detail::g_liveFrames.load(std::memory_order_relaxed); }

void TaskScope::OnDone(std::coroutine_handle<> h) noexcept {
    if (_pending.erase(h.address()) > 0) h.destroy();
}

void TaskScope::CancelAll() {
    detail::TeardownGuard guard;
    // One at a time: destroying one frame may finish (and so remove) another.
    while (!_pending.empty()) {
        void* a = *_pending.begin();
        _pending.erase(_pending.begin());
        std::coroutine_handle<>::from_address(a).destroy();
    }
}

}  // namespace engine::tasks
