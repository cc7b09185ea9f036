#pragma once
#include "engine/di/inject.h"
#include "engine/tasks/task.h"
#include "game/services/i_remote_config_service.h"

namespace game::services {

// Stand-in until remote configuration is built: ready at once, with only built-in defaults.
class RemoteConfigServiceStandIn final : public IRemoteConfigService {
public:
    using Interfaces = engine::di::Interfaces<IRemoteConfigService>;
    engine::tasks::Task<void> Bootstrap() override { return engine::tasks::CompletedTask(); }
};

}  // namespace game::services
