/*
 * Grants rewards that are due, holds the others behind timers and stores the waiting ones as JSON.
 * ReceiveReward is the common entry: boss defeats, the energy refill rule, finished timers and
 * loading all hand their rewards to it. A reward that is not due goes into two lists, one of
 * rewards and one pairing each with its timer, which must change together. Each energy change
 * re-checks the refill rule, so the grant of one refill can set up the next.
 */
#include "game/economy/rewards/rewards_service.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/data/document.h"
#include "engine/log/log.h"
#include "game/balance/game_balance_service.h"
#include "game/economy/currency_signals.h"
#include "game/economy/i_currency_service.h"
#include "game/economy/log_texts.h"
#include "game/economy/rewards/award_time.h"
#include "game/economy/rewards/reward_constants.h"

namespace game::economy {

namespace {

using Json = nlohmann::ordered_json;
// Its 64-bit type also widens the products below: 40,000 minutes make 2,400,000,000 ms, more than
// a 32-bit int holds.
constexpr std::int64_t kMinuteMs = 60'000;

// The stored text of a reward is an object of strings only; anything else is unreadable.
std::optional<Json> StringMap(std::string_view text) {
    // The last argument turns parse exceptions off; bad text comes back as a discarded value,
    // which the next line tests.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    for (const auto& [key, value] : json.items())
        if (!value.is_string()) return std::nullopt;
    return json;
}

// Expects a map that StringMap has accepted, since get_ref throws on a value that is not a string.
// An absent key and an unreadable number both give no value, and the caller chooses the fallback.
std::optional<int> IntMember(const Json& map, const char* key) {
    auto it = map.find(key);
    if (it == map.end()) return std::nullopt;
    const std::string& text = it->get_ref<const std::string&>();
    try {
        std::size_t used = 0;
        const long long value = std::stoll(text, &used);
        // stoll stops at the first character it cannot use: "12x" reads 2 of 3 characters and is
        // refused here instead of passing as 12. Text without digits, or too large even for long
        // long, throws and ends in the catch.
        if (used != text.size() || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string StringMember(const Json& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? std::string() : it->get<std::string>();
}

}  // namespace

RewardsService::RewardsService(persistence::DataContainersEvent& events, engine::signals::SignalBus& signalBus,
                               const RewardsConfig& rewardsConfig, const RewardsFactory& rewardsFactory,
                               const common::TimerFactory& timerFactory,
                               const balance::GameBalanceService* gameBalanceService, ICurrencyService* currencyService)
    : AbstractDataContainer(events),
      _signalBus(signalBus),
      _rewardsConfig(rewardsConfig),
      _rewardsFactory(rewardsFactory),
      _timerFactory(timerFactory),
      _gameBalanceService(gameBalanceService),
      _currencyService(currencyService) {
    _currencyConnection = _signalBus.Connect<signals::CurrencyValueChangeSignal>(
        [this](const signals::CurrencyValueChangeSignal& s) { OnCurrencyValueChange(s); });
    _bossConnection = _signalBus.Connect<Signals::BossDefeatedSignal>(
        [this](const Signals::BossDefeatedSignal& s) { OnBossDefeated(s); });
}

RewardsService::~RewardsService() {
    // A timer outliving the service must not call back into it.
    for (auto& waiting : _deferredRewardsTimers) waiting.timer->Stop();
}

// This id is what sets the refill apart from other currency rewards. The refill rule searches the
// waiting list for it, and loading compares stored ids with it, so a changed prefix or currency
// name would turn an already stored refill into an ordinary reward.
std::string RewardsService::EnergyRefillId() {
    return RewardConstants::DeferredCurrencyRewardId(model::CurrencyType::Energy);
}

// ---- granting ----

void RewardsService::ReceiveReward(const RewardPtr& reward) {
    if (!reward) return;
    // The callback receives only a reference, so it stores the captured shared pointer, which
    // keeps the reward alive in the history.
    const bool granted = reward->Receive([&](model::Reward&) { _rewardsReceived.push_back(reward); });
    // There are three outcomes: the reward is granted, it starts waiting, or it was waiting
    // already. The last is judged by object, not by id, and adds no second timer. The state is
    // saved in each case.
    if (granted) {
        _signalBus.Fire(Signals::RewardReceivedSignal{reward});
    } else if (std::find(_deferredRewards.begin(), _deferredRewards.end(), reward) == _deferredRewards.end()) {
        auto timer = _timerFactory.Create(reward->AwardTime());
        // The reward must leave the lists before it is offered again. Still listed, a refusal (the
        // clock not quite there yet) would count as already waiting and get no new timer, and an
        // energy change during a refill's grant would find the old refill and start no next one.
        timer->OnTimerFinishCallback().Add([this, reward] {
            RevokeReward(reward);
            ReceiveReward(reward);
        });
        timer->Start();
        _deferredRewards.push_back(reward);
        // GetTimer by id finds the reward in the first list and its timer in this one; a reward in
        // the first list alone would make it throw.
        _deferredRewardsTimers.push_back({reward, std::move(timer)});
        // Fired once both lists hold the reward, so a listener can already ask for its timer.
        _signalBus.Fire(Signals::RewardRegisteredSignal{reward});
    }
    Save();
}

void RewardsService::RevokeReward(const RewardPtr& reward) {
    // Null is a normal argument: ApplyRefillRule passes in the result of its search as it is, and
    // null means that no refill was waiting. A reward that is not listed is likewise left alone.
    if (!reward) return;
    if (auto it = std::find(_deferredRewards.begin(), _deferredRewards.end(), reward); it != _deferredRewards.end())
        _deferredRewards.erase(it);
    auto it = std::find_if(_deferredRewardsTimers.begin(), _deferredRewardsTimers.end(),
                           [&](const Waiting& w) { return w.reward == reward; });
    if (it == _deferredRewardsTimers.end()) return;
    // Kept alive until the stop has run: the finish callback that may be calling us is its own.
    std::shared_ptr<common::Timer> timer = std::move(it->timer);
    _deferredRewardsTimers.erase(it);
    timer->Stop();
}

// ---- queries ----

RewardPtr RewardsService::GetLastReceivedReward() const {
    // Asking before anything was granted throws, unlike the search by id, which answers null when
    // it finds nothing.
    if (_rewardsReceived.empty()) throw std::logic_error(std::string(log_texts::kNoRewardReceived));
    return _rewardsReceived.back();
}

// Searches from the newest grant back. Without an exact match the id may stand anywhere in the
// reward's own id, so "Boss Reward: " finds the latest boss bundle, and "Boss Reward: 1" also
// matches "Boss Reward: 12".
RewardPtr RewardsService::GetLastReceivedRewardWithId(std::string_view id, bool isExactMatch) const {
    for (auto it = _rewardsReceived.rbegin(); it != _rewardsReceived.rend(); ++it) {
        const std::string& own = (*it)->Id();
        if (isExactMatch ? own == id : own.find(id) != std::string::npos) return *it;
    }
    return nullptr;
}

std::shared_ptr<common::ITimer> RewardsService::GetTimer(const model::Reward& reward) const {
    for (const auto& waiting : _deferredRewardsTimers)
        if (waiting.reward.get() == &reward) return waiting.timer;
    throw std::out_of_range(fmt::format(log_texts::kRewardNotWaiting, reward.Id()));
}

std::shared_ptr<common::ITimer> RewardsService::GetTimer(std::string_view id) const {
    RewardPtr reward = FindWaitingWithId(id);
    return reward ? GetTimer(*reward) : nullptr;
}

RewardPtr RewardsService::FindWaitingWithId(std::string_view id) const {
    for (const auto& reward : _deferredRewards)
        if (reward->Id() == id) return reward;
    return nullptr;
}

// ---- construction ----

std::shared_ptr<CurrencyReward> RewardsService::CreateCurrencyReward(std::string id, std::int64_t awardTime,
                                                                     model::CurrencyType type, int amount) const {
    return _rewardsFactory.Create<CurrencyReward>(std::move(id), awardTime, type, amount);
}

// Draws nothing: AwardAmount stays 0 until the caller sets it, as RewardFromJson does with the
// stored amount. The longer overload draws the amount in the reward's constructor.
std::shared_ptr<ItemReward> RewardsService::CreateItemReward(std::string id, std::int64_t awardTime,
                                                             std::string itemId) const {
    return _rewardsFactory.Create<ItemReward>(std::move(id), awardTime, std::move(itemId));
}

std::shared_ptr<ItemReward> RewardsService::CreateItemReward(std::string id, std::int64_t awardTime, std::string itemId,
                                                             int minAmount, int maxAmount) const {
    return _rewardsFactory.Create<ItemReward>(std::move(id), awardTime, std::move(itemId), minAmount, maxAmount,
                                              _rewardsFactory.Random());
}

std::shared_ptr<ComplexReward> RewardsService::CreateComplexReward(std::string id, std::int64_t awardTime,
                                                                   RewardList rewards) const {
    return _rewardsFactory.Create<ComplexReward>(std::move(id), awardTime, std::move(rewards));
}

std::shared_ptr<RandomReward> RewardsService::CreateRandomReward(std::string id, std::int64_t awardTime,
                                                                 RewardList rewards) const {
    return _rewardsFactory.Create<RandomReward>(std::move(id), awardTime, std::move(rewards),
                                                _rewardsFactory.Random());
}

// The first argument is the id the built reward will carry, and its nested rewards with it; the
// second names the configuration row to build from.
RewardPtr RewardsService::ConstructReward(const std::string& id, std::string_view rewardId) const {
    std::vector<std::string> path;
    return Construct(id, rewardId, path);
}

// Builds one row, and for a bundle or pick its components first, depth first. A null at any depth
// makes the whole result null, so a bundle with one bad component is not handed out in part.
RewardPtr RewardsService::Construct(const std::string& id, std::string_view rewardId,
                                    std::vector<std::string>& path) const {
    // The path holds only the rows being built above this one. A bundle that lists the same row
    // twice is therefore fine, while A containing B containing A stops at the second A, which
    // would otherwise recurse without end.
    if (std::find(path.begin(), path.end(), rewardId) != path.end()) {
        engine::log::Error(log_texts::kRewardCycle, rewardId);
        return nullptr;
    }
    const RewardParameters* row = _rewardsConfig.GetRewardParameters(rewardId);
    if (!row) {
        engine::log::Error(log_texts::kRewardRowNotFound, rewardId, _rewardsConfig.KindsWithRow(rewardId));
        return nullptr;
    }
    // Due at once, for nested rewards too. Bundles and picks ignore the answer of what they
    // contain, so a nested reward that was not yet due would be lost instead of waiting.
    const std::int64_t now = Now();
    const std::string first = row->ComponentsIds.empty() ? std::string() : row->ComponentsIds.front();
    if (row->Type == ItemReward::kKindName)
        return CreateItemReward(id, now, first, row->MinAmount, row->MaxAmount);
    if (row->Type == CurrencyReward::kKindName) {
        // The row names its currency in its first component and draws its amount as an item row does.
        auto type = model::ParseCurrencyType(first);
        if (!type) {
            engine::log::Error(log_texts::kRewardRowNoCurrency, rewardId, first);
            return nullptr;
        }
        // The upper bound is excluded: 5 and 10 draw 5 to 9. The max below lifts a draw of 0 to 1,
        // so a row without amounts still grants one unit.
        const int drawn = row->MaxAmount > row->MinAmount
                              ? _rewardsFactory.Random().Range(row->MinAmount, row->MaxAmount)
                              : row->MinAmount;
        return CreateCurrencyReward(id, now, *type, std::max(drawn, 1));
    }
    if (row->Type != ComplexReward::kKindName && row->Type != RandomReward::kKindName) return nullptr;
    path.emplace_back(rewardId);
    RewardList nested;
    for (const auto& component : row->ComponentsIds) {
        RewardPtr reward = Construct(id, component, path);
        if (!reward) {
            path.pop_back();
            return nullptr;
        }
        nested.push_back(std::move(reward));
    }
    // Without this, a later sibling that uses the same row would be taken for a cycle.
    path.pop_back();
    if (row->Type == ComplexReward::kKindName) return CreateComplexReward(id, now, std::move(nested));
    // Every candidate has been built by now, with its own amount drawn. The constructor then picks
    // one, so the choice is settled before the reward is granted.
    return CreateRandomReward(id, now, std::move(nested));
}

// ---- the two flows ----

std::optional<std::pair<std::int32_t, std::int32_t>> RewardsService::RefillSettings() const {
    if (!_gameBalanceService) return std::nullopt;
    const std::int32_t amount = _gameBalanceService->GetRefillEnergyAmount();
    const std::int32_t minutes = _gameBalanceService->GetRefillEnergyTime();
    // The pair is the amount, then the minutes. Both must be above zero because
    // RestoreCurrencyReward divides by each of them.
    if (amount > 0 && minutes > 0) return std::pair{amount, minutes};
    // The refill rule asks on every energy change below full with no refill waiting, so the flag
    // keeps a bad setting from filling the log.
    if (!_badRefillLogged) {
        _badRefillLogged = true;
        engine::log::Warning(log_texts::kRefillDisabled, amount, minutes);
    }
    return std::nullopt;
}

void RewardsService::OnCurrencyValueChange(const signals::CurrencyValueChangeSignal& signal) {
    if (signal.Type != model::CurrencyType::Energy) return;
    ApplyRefillRule(signal.Amount);
}

// Brings the waiting list in line with the energy: at full or above no refill waits, below full
// one does. Calling it again with the same energy changes nothing, which lets both the signal
// handler and FromJson use it.
void RewardsService::ApplyRefillRule(std::int32_t energy) {
    if (!_gameBalanceService) return;
    const std::string id = EnergyRefillId();
    if (energy >= _gameBalanceService->GetFullEnergyAmount()) {
        RevokeReward(FindWaitingWithId(id));
        return;
    }
    // A refill already under way keeps its due time, so spending more energy does not restart the
    // countdown.
    if (FindWaitingWithId(id)) return;
    const auto settings = RefillSettings();
    if (!settings) return;
    // With 5 energy every 10 minutes this is a reward of 5 due 600,000 ms from now. As that lies
    // ahead, ReceiveReward puts it on a timer instead of granting it.
    ReceiveReward(CreateCurrencyReward(id, Now() + settings->second * kMinuteMs, model::CurrencyType::Energy,
                                       settings->first));
}

void RewardsService::OnBossDefeated(const Signals::BossDefeatedSignal& signal) {
    const std::string id = RewardConstants::BossRewardId(signal.bossLevel);
    // No balance service, no reward for this level and an empty reward id all end in the same
    // error, and nothing is granted.
    const auto rewardId = _gameBalanceService ? _gameBalanceService->GetRewardId(signal.bossLevel) : std::nullopt;
    if (!rewardId || rewardId->empty()) {
        engine::log::Error(log_texts::kBossRewardMissing, signal.bossLevel);
        return;
    }
    RewardPtr reward = ConstructReward(id, *rewardId);
    if (!reward) {
        engine::log::Error(log_texts::kBossRewardUnbuildable, signal.bossLevel, *rewardId);
        return;
    }
    ReceiveReward(reward);
}

// ---- storage ----

std::string RewardsService::RewardToJson(const model::Reward& reward) const {
    // Every value is written as a string, numbers included, because StringMap refuses a map that
    // holds anything else. Nested rewards become text inside text: "Rewards" is the dump of an
    // array in which each "Value" is itself the dump of an object.
    Json map = Json::object();
    map["Id"] = reward.Id();
    map["AwardTime"] = FormatAwardTime(reward.AwardTime());
    // For a RandomReward this is the amount of the picked reward, not one of its own.
    map["AwardAmount"] = std::to_string(reward.AwardAmount());
    auto pairs = [this](const RewardList& list) {
        Json array = Json::array();
        // The kind goes beside the text as "Key", since the object does not name it and
        // RewardFromJson needs it to choose what to build.
        for (const auto& nested : list)
            array.push_back(Json{{"Key", std::string(nested->KindName())}, {"Value", RewardToJson(*nested)}});
        return array.dump();
    };
    if (auto* currency = dynamic_cast<const CurrencyReward*>(&reward)) {
        map["Type"] = std::string(model::CurrencyName(currency->Type()));
    } else if (auto* item = dynamic_cast<const ItemReward*>(&reward)) {
        map["ItemId"] = item->ItemId();
        map["MinAmount"] = std::to_string(item->MinAmount());
        map["MaxAmount"] = std::to_string(item->MaxAmount());
    } else if (auto* complex = dynamic_cast<const ComplexReward*>(&reward)) {
        map["Rewards"] = pairs(complex->Rewards());
    } else if (auto* random = dynamic_cast<const RandomReward*>(&reward)) {
        map["Rewards"] = pairs(random->Rewards());
        map["SelectedReward"] = random->SelectedReward() ? RewardToJson(*random->SelectedReward()) : std::string();
    }
    return map.dump();
}

RewardPtr RewardsService::RewardFromJson(std::string_view kindName, std::string_view text) const {
    // Unreadable text, an unreadable due time or an unknown kind gives null. Other members fall
    // back instead: the amount to 0, the currency to Hard, the item's range to 1 and 1.
    const auto map = StringMap(text);
    if (!map) return nullptr;
    const auto awardTime = ParseAwardTime(StringMember(*map, "AwardTime"));
    if (!awardTime) {
        engine::log::Warning(log_texts::kUnreadableAwardTime, StringMember(*map, "Id"),
                             StringMember(*map, "AwardTime"));
        return nullptr;
    }
    const std::string id = StringMember(*map, "Id");
    const int amount = IntMember(*map, "AwardAmount").value_or(0);
    if (kindName == CurrencyReward::kKindName) {
        const auto type = model::ParseCurrencyType(StringMember(*map, "Type")).value_or(model::CurrencyType::Hard);
        return CreateCurrencyReward(id, *awardTime, type, amount);
    }
    if (kindName == ItemReward::kKindName) {
        // The overload without a range is used so that loading does not draw again; the stored
        // amount is set on the next line.
        auto reward = CreateItemReward(id, *awardTime, StringMember(*map, "ItemId"));
        reward->SetAwardAmount(amount);
        reward->SetMinAmount(IntMember(*map, "MinAmount").value_or(1));
        reward->SetMaxAmount(IntMember(*map, "MaxAmount").value_or(1));
        return reward;
    }
    if (kindName != ComplexReward::kKindName && kindName != RandomReward::kKindName) return nullptr;
    RewardList nested;
    const Json pairs = Json::parse(StringMember(*map, "Rewards"), nullptr, false);
    // If "Rewards" is not a readable array, the nested list stays empty. A single bad pair is left
    // out and the others are kept, unlike in Construct, where one bad component voids the whole.
    if (pairs.is_array())
        for (const auto& pair : pairs)
            if (pair.is_object() && pair.contains("Key") && pair["Key"].is_string() && pair.contains("Value") &&
                pair["Value"].is_string())
                if (auto reward = RewardFromJson(pair["Key"].get<std::string>(), pair["Value"].get<std::string>()))
                    nested.push_back(std::move(reward));
    RewardPtr reward;
    if (kindName == ComplexReward::kKindName) {
        reward = CreateComplexReward(id, *awardTime, std::move(nested));
    } else {
        auto random = _rewardsFactory.Create<RandomReward>();
        random->SetId(id);
        random->SetAwardTime(*awardTime);
        random->SetRewards(std::move(nested));
        reward = random;
    }
    reward->SetAwardAmount(amount);
    return reward;
}

// Writes only what still waits. Timers need no entry, since the due time is enough to make a new
// one on loading, and the rewards already received are not kept.
std::string RewardsService::ToJson() const {
    Json array = Json::array();
    for (const auto& reward : _deferredRewards)
        array.push_back(Json{{"Key", std::string(reward->KindName())}, {"Value", RewardToJson(*reward)}});
    return array.dump();
}

// Restores the stored rewards first and applies the refill rule last, so that a refill that is
// waiting again is found and not doubled. The rule also runs when the stored text is empty or
// null.
void RewardsService::FromJson(const std::string& value) {
    if (!value.empty()) {
        const engine::data::Field root = engine::data::Document::Parse(value, kKey).Root();
        if (!root.IsNull()) {
            // A root that is not an array fails the load as a whole, whereas a bad entry inside it
            // is logged and skipped so that the others survive.
            if (!root.IsArray()) root.Fail("the waiting rewards are an array of {\"Key\", \"Value\"} pairs");
            for (const engine::data::Field& entry : root.Elements()) {
                const auto key = entry.IsObject() ? entry.Find("Key") : std::nullopt;
                const auto text = entry.IsObject() ? entry.Find("Value") : std::nullopt;
                if (!key || !key->IsString() || !text || !text->IsString()) {
                    engine::log::Warning(log_texts::kBadDeferredEntry, entry.Pointer(), entry.Text());
                    continue;
                }
                const std::string& kind = key->StringRef();
                if (kind != CurrencyReward::kKindName && kind != ItemReward::kKindName) {
                    // Bundles and picks are granted the moment they are built; none should wait.
                    engine::log::Info(log_texts::kDeferredKindNotRestored, kind);
                    continue;
                }
                RewardPtr reward = RewardFromJson(kind, text->StringRef());
                if (!reward) {
                    engine::log::Warning(log_texts::kBadDeferredEntry, entry.Pointer(), entry.Text());
                    continue;
                }
                // A reward whose time passed while the game was closed is granted during this
                // loop; one still ahead gets a new timer.
                if (auto currency = std::dynamic_pointer_cast<CurrencyReward>(reward))
                    RestoreCurrencyReward(currency);
                else
                    ReceiveReward(reward);
            }
        }
    }
    // Energy below full with no refill waiting (a refill lost, or the bar spent before an update
    // that brought the refill) must start the chain, or it never would.
    if (_currencyService) ApplyRefillRule(_currencyService->Energy());
}

// Corrects a stored refill for the time that passed before handing it on; other currency rewards
// go to ReceiveReward as they were stored.
void RewardsService::RestoreCurrencyReward(const std::shared_ptr<CurrencyReward>& reward) {
    const bool isRefill = reward->Id() == EnergyRefillId();
    const auto settings = isRefill ? RefillSettings() : std::nullopt;
    // With refills switched off by the settings, or no balance service to give them, the stored
    // refill is dropped.
    if (isRefill && !settings) return;
    const std::int64_t now = Now();
    if (isRefill && settings) {
        if (FindWaitingWithId(reward->Id())) return;  // one refill waits at a time
        // A clock set back (or a virtual-time run that saved ahead) would leave the refill waiting
        // far too long: never more than one interval from now.
        const std::int64_t interval = settings->second * kMinuteMs;
        // With a 10-minute interval, a refill stored as due 45 minutes ahead is moved to 10
        // minutes ahead; one due in 7 minutes is left as it is.
        if (reward->AwardTime() > now + interval) {
            engine::log::Warning(log_texts::kRefillDueTooLate, FormatAwardTime(reward->AwardTime()),
                                 FormatAwardTime(now + interval));
            reward->SetAwardTime(now + interval);
        }
        if (reward->AwardTime() < now) {
            // Waited while the game was closed: one refill per interval that passed, up to a full bar.
            const std::int64_t elapsedMs = std::max<std::int64_t>(0, now - reward->AwardTime());
            // Rounds to the nearest minute, so 29 minutes 40 seconds count as 30 and can complete
            // an interval.
            const auto minutes = static_cast<std::int64_t>(std::llround(static_cast<double>(elapsedMs) / kMinuteMs));
            // The number of refills that fit into an empty bar: a full bar of 50 at 20 each gives
            // 2. The lower limit of 1 covers an amount larger than the bar and keeps the clamp's
            // bounds in order.
            const std::int64_t most = std::max<std::int64_t>(1, _gameBalanceService->GetFullEnergyAmount() / settings->first);
            // Time counts from the due time. With a 10-minute interval, 35 minutes late gives 3
            // refills, while 4 minutes late gives 0 and is raised to 1, the stored refill itself.
            const std::int64_t refills = std::clamp<std::int64_t>(minutes / settings->second, 1, most);
            // Multiplied in 64 bits and capped before the cast, so a large amount cannot wrap. An
            // amount of 5 and 3 refills become a single reward of 15.
            const std::int64_t amount = std::min<std::int64_t>(std::numeric_limits<int>::max(), reward->AwardAmount() * refills);
            reward->SetAwardAmount(static_cast<int>(amount));
        }
    }
    // An overdue refill is granted here in one go with the raised amount; one still ahead starts
    // waiting again.
    ReceiveReward(reward);
}

}  // namespace game::economy
