#pragma once
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/data/field.h"
#include "game/economy/items/item.h"

namespace game::economy {

// The designer-set items ("config/items_config.json"):
//   {"_items": [{"type": "CardItem", "_id": "card_Knight", "_icon": "art/icons/...", "_unitId": "Knight"},
//               {"type": "CurrencyItem", "_id": "soft", "_icon": "art/icons/...", "_type": "Soft"}]}
// An unknown kind or field, a missing field, an empty id or two items with one id are refused.
class ItemsConfig {
public:
    ItemsConfig() = default;
    explicit ItemsConfig(std::vector<std::unique_ptr<Item>> items) : _items(std::move(items)) {}
    ItemsConfig(ItemsConfig&&) noexcept = default;
    ItemsConfig& operator=(ItemsConfig&&) noexcept = default;

    static ItemsConfig FromRecord(const engine::data::Field& root);
    static ItemsConfig LoadFromFile(const std::filesystem::path& path);

    const std::vector<std::unique_ptr<Item>>& Items() const { return _items; }
    // The first item with this id, or null.
    Item* GetItem(std::string_view id) const;

private:
    std::vector<std::unique_ptr<Item>> _items;
};

}  // namespace game::economy
