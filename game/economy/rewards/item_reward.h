#pragma once
#include <cstdint>
#include <string>

#include "engine/loop/clock.h"
#include "engine/random/random.h"
#include "game/model/reward.h"

namespace game::economy {

class IItemsService;
class Item;

// A number of one item (a character's cards, a currency item). An item id the items configuration
// does not know grants nothing, and the reward still counts as granted.
class ItemReward final : public model::Reward {
public:
    static constexpr std::string_view kKindName = "ItemReward";

    ItemReward() = default;
    // AwardAmount stays 0.
    ItemReward(std::string id, std::int64_t awardTime, std::string itemId)
        : Reward(std::move(id), awardTime, 0), _itemId(std::move(itemId)) {}
    // AwardAmount is drawn from [minAmount, maxAmount) (minAmount when the range is empty), and is
    // at least 1.
    ItemReward(std::string id, std::int64_t awardTime, std::string itemId, int minAmount, int maxAmount,
               engine::random::IRandom& random);
    void Construct(const engine::loop::IWallClock* clock, IItemsService* itemsService) {
        _clock = clock;
        _itemsService = itemsService;
    }

    std::string_view KindName() const override { return kKindName; }
    const std::string& ItemId() const { return _itemId; }
    void SetItemId(std::string itemId) {
        _itemId = std::move(itemId);
        _item = nullptr;
    }
    int MinAmount() const { return _minAmount; }
    int MaxAmount() const { return _maxAmount; }
    void SetMinAmount(int value) { _minAmount = value; }
    void SetMaxAmount(int value) { _maxAmount = value; }
    // The resolved item, cached; null when the id is unknown or no items service was injected.
    Item* GetItem() const;

    using Reward::Receive;
    bool Receive() override;

private:
    std::string _itemId;
    int _minAmount = 1;
    int _maxAmount = 1;
    const engine::loop::IWallClock* _clock = nullptr;
    IItemsService* _itemsService = nullptr;
    mutable Item* _item = nullptr;
};

}  // namespace game::economy
