#pragma once
#include "engine/tasks/task.h"

namespace game::services {

// Analytics modules, ready to track once Bootstrap has finished.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual engine::tasks::Task<void> Bootstrap() = 0;
};

}  // namespace game::services
