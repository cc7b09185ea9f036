/*
 * Settles whether a currency or item reward is due and, if so, passes its amount to the service or
 * item that grants it. A false answer means only that the due time lies ahead, so the caller can
 * keep the reward and offer it again.
 */
#include "game/economy/i_currency_service.h"
#include "game/economy/items/i_items_service.h"
#include "game/economy/rewards/currency_reward.h"
#include "game/economy/rewards/item_reward.h"

namespace game::economy {

namespace {
// A reward made without a clock is due at once: it was never meant to wait.
bool IsDue(const model::Reward& reward, const engine::loop::IWallClock* clock) {
    return !clock || reward.AwardTime() <= clock->NowUnixMs();
}
}  // namespace

bool CurrencyReward::Receive() {
    if (!IsDue(*this, _clock)) return false;
    if (_currencyService) _currencyService->Add(_type, AwardAmount());
    return true;
}

ItemReward::ItemReward(std::string id, std::int64_t awardTime, std::string itemId, int minAmount, int maxAmount,
                       engine::random::IRandom& random)
    : Reward(std::move(id), awardTime, 0), _itemId(std::move(itemId)), _minAmount(minAmount), _maxAmount(maxAmount) {
    // The generator is asked only when the range holds something: 2 and 5 draw 2, 3 or 4, while 3
    // and 3 give 3, and 0 and 0 end as 1.
    const int drawn = maxAmount > minAmount ? random.Range(minAmount, maxAmount) : minAmount;
    SetAwardAmount(drawn < 1 ? 1 : drawn);
}

Item* ItemReward::GetItem() const {
    if (!_item && _itemsService) _item = _itemsService->GetItem(_itemId);
    return _item;
}

bool ItemReward::Receive() {
    if (!IsDue(*this, _clock)) return false;
    if (Item* item = GetItem()) item->Receive(AwardAmount());
    return true;
}

}  // namespace game::economy
