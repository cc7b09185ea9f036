#pragma once
#include "engine/tasks/task.h"

namespace game::shell {

class IAppStateService {
public:
    virtual ~IAppStateService() = default;
    virtual bool HasFocus() const = 0;
    virtual bool HasNetworkConnection() const = 0;
    // Completes after the first network test.
    virtual engine::tasks::Task<void> Bootstrap() = 0;
    // A real status request now, with a time-out in seconds.
    virtual engine::tasks::Task<bool> TestNetworkConnection(int timeout) = 0;
};

}  // namespace game::shell
