#pragma once
#include "engine/tasks/task.h"

namespace game::services {

// Remote parameters; readable once Bootstrap has finished.
class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;
    virtual engine::tasks::Task<void> Bootstrap() = 0;
};

}  // namespace game::services
