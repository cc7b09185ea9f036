/*
 * Builds reward objects and gives each the clock and service it needs to judge its due time and
 * perform its grant. Create first runs the constructor with the caller's arguments, then the
 * InjectInto overload for the exact type. Bundles and picks get nothing, because they only pass
 * the call on to nested rewards, which must have been made here themselves.
 */
#pragma once
#include <memory>

#include "engine/di/inject.h"
#include "engine/loop/clock.h"
#include "engine/random/random.h"
#include "game/economy/rewards/complex_reward.h"
#include "game/economy/rewards/currency_reward.h"
#include "game/economy/rewards/item_reward.h"
#include "game/economy/rewards/random_reward.h"

namespace game::economy {

class ICurrencyService;
class IItemsService;

// Makes rewards with their services: the wall clock that says when one is due, the currency and
// items services that grant them, and the shared generator for amounts and picks.
class RewardsFactory {
public:
    using Inject = engine::di::Inject<engine::loop::IWallClock&, engine::random::IRandom&, ICurrencyService*,
                                      IItemsService*>;

    RewardsFactory(const engine::loop::IWallClock& clock, engine::random::IRandom& random,
                   ICurrencyService* currencyService, IItemsService* itemsService)
        : _clock(clock), _random(random), _currencyService(currencyService), _itemsService(itemsService) {}

    template <class T, class... A>
    std::shared_ptr<T> Create(A&&... args) const {
        auto reward = std::make_shared<T>(std::forward<A>(args)...);
        InjectInto(*reward);
        return reward;
    }
    // The reward keeps the clock's address and the service pointer, so both must outlive it,
    // including while it waits for its time.
    void InjectInto(CurrencyReward& reward) const { reward.Construct(&_clock, _currencyService); }
    void InjectInto(ItemReward& reward) const { reward.Construct(&_clock, _itemsService); }
    void InjectInto(ComplexReward&) const {}
    void InjectInto(RandomReward&) const {}

    const engine::loop::IWallClock& Clock() const { return _clock; }
    engine::random::IRandom& Random() const { return _random; }

private:
    const engine::loop::IWallClock& _clock;
    engine::random::IRandom& _random;
    // May be null; the reward then still answers by its due time but grants nothing.
    ICurrencyService* _currencyService;
    IItemsService* _itemsService;
};

}  // namespace game::economy
