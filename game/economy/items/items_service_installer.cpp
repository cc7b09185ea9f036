/*
 * Binds the items service as a single instance, then walks the configured items, so ItemsConfig
 * must be resolvable here.
 */
#include "game/economy/items/items_service_installer.h"

#include "game/economy/items/card_item.h"
#include "game/economy/items/currency_item.h"
#include "game/economy/items/items_service.h"
#include "game/economy/roster/i_player_team_service.h"

namespace game::economy {

void ItemsServiceInstaller::Install(engine::di::Container& c) {
    c.BindInterfacesAndSelfTo<ItemsService>().AsSingle();
    for (const auto& item : c.Resolve<ItemsConfig>().Items()) {
        // The cast supplies the concrete type, which declares ConstructInject and Construct; the
        // base Item has neither.
        if (auto* card = dynamic_cast<CardItem*>(item.get())) c.QueueForInject(*card);
        if (auto* currency = dynamic_cast<CurrencyItem*>(item.get())) c.QueueForInject(*currency);
    }
}

}  // namespace game::economy
