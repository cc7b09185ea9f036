#pragma once
#include <string>

#include "engine/tasks/task.h"
#include "libs/analytics/analytics_roles.h"

namespace game::services {

// Analytics modules, ready to track once Bootstrap has finished; events tracked before that are
// held and sent, in order, when it finishes.
class IAnalyticsService {
public:
    using Value = quillfern::analytics::Value;
    virtual ~IAnalyticsService() = default;
    virtual engine::tasks::Task<void> Bootstrap() = 0;
    // Null parameters or options are empty objects.
    virtual void TrackEvent(const std::string& category, const std::string& action, Value parameters = nullptr,
                            Value options = nullptr) = 0;
};

}  // namespace game::services
