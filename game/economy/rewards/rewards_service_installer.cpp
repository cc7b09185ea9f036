#include "game/economy/rewards/rewards_service_installer.h"

#include "game/economy/rewards/currency_reward.h"
#include "game/economy/rewards/rewards_factory.h"
#include "game/economy/rewards/rewards_service.h"

namespace game::economy {

void RewardsServiceInstaller::Install(engine::di::Container& c) {
    c.BindInterfacesAndSelfTo<RewardsService>().AsSingle().NonLazy();
    // A new one per request, injected with the clock and the currency service it grants through.
    c.Bind<CurrencyReward>().AsTransient();
    c.Bind<RewardsFactory>().AsSingle();
}

}  // namespace game::economy
