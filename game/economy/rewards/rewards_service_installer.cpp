#include "game/economy/rewards/rewards_service_installer.h"

#include "game/economy/rewards/rewards_factory.h"
#include "game/economy/rewards/rewards_service.h"

namespace game::economy {

void RewardsServiceInstaller::Install(engine::di::Container& c) {
    c.Bind<RewardsFactory>().AsSingle();
    c.BindInterfacesAndSelfTo<RewardsService>().AsSingle().NonLazy();
}

}  // namespace game::economy
