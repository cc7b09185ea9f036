#pragma once
#include <string>

#include "engine/tasks/task.h"
#include "game/shell/asset_container.h"

namespace game::shell {

class IAssetsService {
public:
    virtual ~IAssetsService() = default;
    // One more holder of the asset's container; loads it first when needed, retrying failures.
    virtual engine::tasks::Task<AssetContainer*> GetContainer(std::string reference) = 0;
    virtual void ReleaseContainer(AssetContainer& container) = 0;
};

}  // namespace game::shell
