/*
 * Builds the items from a configuration record and finds them by id. LoadFromFile parses the file
 * and hands its root to FromRecord, which picks the class of each entry by its "type" and keeps
 * the items in file order. Problems are reported through Fail on the field concerned, and the code
 * after a Fail counts on it not returning.
 */
#include "game/economy/items/items_config.h"

#include "engine/data/document.h"
#include "game/economy/items/card_item.h"
#include "game/economy/items/currency_item.h"

namespace game::economy {

using engine::data::Field;

ItemsConfig ItemsConfig::FromRecord(const Field& root) {
    root.RejectUnknown({"_items"});
    std::vector<std::unique_ptr<Item>> items;
    for (const Field& entry : root["_items"].Elements()) {
        const std::string type = entry.Get<std::string>("type");
        const Field idField = entry["_id"];
        std::string id = idField.AsString();
        if (id.empty()) idField.Fail("an item needs an id");
        // Only the entries already built are compared, so of two equal ids the later one is
        // reported.
        for (const auto& item : items)
            if (item->Id() == id) idField.Fail("another item already has the id \"" + id + "\"");
        std::string icon = entry.Get<std::string>("_icon");
        if (type == "CardItem") {
            // The allowed fields depend on the kind, so they are checked inside each branch:
            // "_unitId" on a CurrencyItem is refused.
            entry.RejectUnknown({"type", "_id", "_icon", "_unitId"});
            const Field unit = entry["_unitId"];
            std::string unitId = unit.AsString();
            if (unitId.empty()) unit.Fail("a card needs the id of its character");
            items.push_back(std::make_unique<CardItem>(std::move(id), std::move(icon), std::move(unitId)));
        } else if (type == "CurrencyItem") {
            entry.RejectUnknown({"type", "_id", "_icon", "_type"});
            const Field currency = entry["_type"];
            auto parsed = model::ParseCurrencyType(currency.AsString());
            if (!parsed) currency.Fail("no currency is called \"" + currency.AsString() + "\"");
            items.push_back(std::make_unique<CurrencyItem>(std::move(id), std::move(icon), *parsed));
        } else {
            entry["type"].Fail("no kind of item is called \"" + type + "\" (CardItem, CurrencyItem)");
        }
    }
    return ItemsConfig(std::move(items));
}

ItemsConfig ItemsConfig::LoadFromFile(const std::filesystem::path& path) {
    return FromRecord(engine::data::Document::Load(path).Root());
}

// The config keeps ownership of the returned item.
Item* ItemsConfig::GetItem(std::string_view id) const {
    for (const auto& item : _items)
        if (item->Id() == id) return item.get();
    return nullptr;
}

}  // namespace game::economy
