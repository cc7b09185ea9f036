#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/di/inject.h"
#include "engine/signals/signal_bus.h"
#include "game/common/timer.h"
#include "game/economy/economy_signals.h"
#include "game/economy/rewards/i_rewards_service.h"
#include "game/economy/rewards/rewards_config.h"
#include "game/economy/rewards/rewards_factory.h"
#include "game/persistence/abstract_data_container.h"

namespace game::balance {
class GameBalanceService;
}
namespace game::signals {
struct CurrencyValueChangeSignal;
}

namespace game::economy {

class ICurrencyService;

// Grants rewards, keeps the granted ones of this run for the result screens, and keeps the waiting
// ones with their timers, persisted under "Deffered Rewards" as
//   [{"Key": "CurrencyReward", "Value": "{\"Id\":...,\"AwardTime\":\"2025-06-01T12:00:00+02:00\",...}"}]
// Two flows run by themselves: the boss bundle of a defeated level and the energy refill, which
// keeps one refill waiting while energy is below full.
//
// Waiting rewards are tracked by identity, so two of one kind can wait side by side; queries that
// ask for a kind still match any reward of that kind.
class RewardsService final : public persistence::AbstractDataContainer, public IRewardsService {
public:
    using Inject = engine::di::Inject<persistence::DataContainersEvent&, engine::signals::SignalBus&, RewardsConfig&,
                                      RewardsFactory&, common::TimerFactory&, balance::GameBalanceService*,
                                      ICurrencyService*>;
    using Interfaces = engine::di::Interfaces<IRewardsService>;
    static constexpr const char* kKey = "Deffered Rewards";

    RewardsService(persistence::DataContainersEvent& events, engine::signals::SignalBus& signalBus,
                   const RewardsConfig& rewardsConfig, const RewardsFactory& rewardsFactory,
                   const common::TimerFactory& timerFactory, const balance::GameBalanceService* gameBalanceService,
                   ICurrencyService* currencyService);
    ~RewardsService() override;

    std::string Key() const override { return kKey; }
    std::string ToJson() const override;
    // Restores the waiting currency and item rewards (a refill that came due while the game was
    // closed is granted once per refill interval that passed, up to a full bar), then applies the
    // refill rule once. Unreadable text throws (kept aside by the registry); an entry that cannot be
    // rebuilt is skipped with a warning.
    void FromJson(const std::string& value) override;

    // Grants it when due; otherwise it waits with a timer and is granted when its time comes.
    void ReceiveReward(const RewardPtr& reward);
    // Stops waiting for this very reward; null is ignored. Saves nothing, fires nothing.
    void RevokeReward(const RewardPtr& reward);

    RewardPtr GetLastReceivedReward() const;
    RewardPtr GetLastReceivedRewardWithId(std::string_view id, bool isExactMatch) const;
    template <class M>
    std::shared_ptr<M> GetLastReceivedRewardWithId(std::string_view id, bool isExactMatch) const {
        return std::dynamic_pointer_cast<M>(GetLastReceivedRewardWithId(id, isExactMatch));
    }
    template <class M>
    std::shared_ptr<M> GetLastReceivedRewardWithType(const model::Reward& type) const {
        for (auto it = _rewardsReceived.rbegin(); it != _rewardsReceived.rend(); ++it)
            if ((*it)->SameKind(type)) return std::dynamic_pointer_cast<M>(*it);
        return nullptr;
    }
    const RewardList& ReceivedRewards() const { return _rewardsReceived; }
    const RewardList& DeferredRewards() const { return _deferredRewards; }

    std::shared_ptr<common::ITimer> GetTimer(const model::Reward& reward) const override;
    std::shared_ptr<common::ITimer> GetTimer(std::string_view id) const override;
    const std::string* GetRewardViewTemplate(const model::Reward& reward) const {
        return _rewardsConfig.GetRewardView(reward);
    }

    std::shared_ptr<CurrencyReward> CreateCurrencyReward(std::string id, std::int64_t awardTime,
                                                         model::CurrencyType type, int amount) const;
    std::shared_ptr<ItemReward> CreateItemReward(std::string id, std::int64_t awardTime, std::string itemId) const;
    std::shared_ptr<ItemReward> CreateItemReward(std::string id, std::int64_t awardTime, std::string itemId,
                                                 int minAmount, int maxAmount) const;
    std::shared_ptr<ComplexReward> CreateComplexReward(std::string id, std::int64_t awardTime,
                                                       RewardList rewards) const;
    std::shared_ptr<RandomReward> CreateRandomReward(std::string id, std::int64_t awardTime, RewardList rewards) const;

    // A reward built from the table row `rewardId`, every nested reward carrying `id`; null (with
    // the reason logged) when the row is missing, ambiguous, of no kind or part of a cycle.
    RewardPtr ConstructReward(const std::string& id, std::string_view rewardId) const;

    std::string RewardToJson(const model::Reward& reward) const;
    // Null when the text or the kind cannot be read.
    RewardPtr RewardFromJson(std::string_view kindName, std::string_view text) const;

    // The refill reward's id: "Deferred Currency Reward: Energy".
    static std::string EnergyRefillId();

private:
    struct Waiting {
        RewardPtr reward;
        std::shared_ptr<common::Timer> timer;
    };

    void OnCurrencyValueChange(const signals::CurrencyValueChangeSignal& signal);
    void OnBossDefeated(const Signals::BossDefeatedSignal& signal);
    void ApplyRefillRule(std::int32_t energy);
    // "Refill_Energy" and "Refill_ETime" when both are positive; otherwise logs the cell once.
    std::optional<std::pair<std::int32_t, std::int32_t>> RefillSettings() const;
    RewardPtr Construct(const std::string& id, std::string_view rewardId, std::vector<std::string>& path) const;
    void RestoreCurrencyReward(const std::shared_ptr<CurrencyReward>& reward);
    RewardPtr FindWaitingWithId(std::string_view id) const;
    std::int64_t Now() const { return _timerFactory.NowUnixMs(); }

    engine::signals::SignalBus& _signalBus;
    const RewardsConfig& _rewardsConfig;
    const RewardsFactory& _rewardsFactory;
    const common::TimerFactory& _timerFactory;
    const balance::GameBalanceService* _gameBalanceService;
    ICurrencyService* _currencyService;
    RewardList _rewardsReceived;
    RewardList _deferredRewards;
    std::vector<Waiting> _deferredRewardsTimers;
    mutable bool _badRefillLogged = false;
    engine::signals::Connection _currencyConnection;
    engine::signals::Connection _bossConnection;
};

}  // namespace game::economy
