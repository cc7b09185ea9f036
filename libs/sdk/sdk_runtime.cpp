#include "libs/sdk/sdk_runtime.h"

#include <algorithm>

#include "libs/sdk/debounce_dispatcher.h"

namespace orvane_sdk {

void SdkRuntime::RunPendingWrites() {
    // A write may dispatch another; copies keep the walk safe.
    const std::vector<DebounceDispatcher*> dispatchers = _dispatchers;
    for (DebounceDispatcher* d : dispatchers)
        if (std::find(_dispatchers.begin(), _dispatchers.end(), d) != _dispatchers.end()) d->RunPending();
}

std::size_t SdkRuntime::PendingWrites() const {
    std::size_t n = 0;
    for (const DebounceDispatcher* d : _dispatchers) n += d->HasPending() ? 1 : 0;
    return n;
}

}  // namespace orvane_sdk
