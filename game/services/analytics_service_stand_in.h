#pragma once
#include "engine/di/inject.h"
#include "engine/tasks/task.h"
#include "game/services/i_analytics_service.h"

namespace game::services {

// Stand-in until analytics is built: ready at once, tracks nothing.
class AnalyticsServiceStandIn final : public IAnalyticsService {
public:
    using Interfaces = engine::di::Interfaces<IAnalyticsService>;
    engine::tasks::Task<void> Bootstrap() override { return engine::tasks::CompletedTask(); }
    void TrackEvent(const std::string&, const std::string&, Value, Value) override {}
};

}  // namespace game::services
