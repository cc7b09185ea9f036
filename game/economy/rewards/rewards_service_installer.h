#pragma once
#include "engine/di/container.h"

namespace game::economy {

// Binds the rewards service (to itself and IRewardsService), a currency reward per request and the
// rewards factory. Installed by the Main scene's container after the items, so the service
// restores its waiting rewards, and starts the refill chain, before the battle subscribes to
// anything.
class RewardsServiceInstaller {
public:
    static void Install(engine::di::Container& container);
};

}  // namespace game::economy
