/*
 * Answers item lookups by passing the id on to the items configuration, and grants the items found
 * there.
 */
#pragma once
#include "engine/di/inject.h"
#include "game/economy/items/i_items_service.h"
#include "game/economy/items/items_config.h"

namespace game::economy {

class ItemsService final : public IItemsService {
public:
    using Inject = engine::di::Inject<ItemsConfig&>;
    using Interfaces = engine::di::Interfaces<IItemsService>;

    explicit ItemsService(const ItemsConfig& itemsConfig) : _itemsConfig(itemsConfig) {}

    using IItemsService::GetItem;
    Item* GetItem(std::string_view id) const override { return _itemsConfig.GetItem(id); }
    bool RecieveItem(std::string_view id) override;

private:
    // Kept by reference, not copied: the configuration owns the items and must outlive this
    // service.
    const ItemsConfig& _itemsConfig;
};

}  // namespace game::economy
