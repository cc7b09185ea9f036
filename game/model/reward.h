#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace game::model {

// Something the player is given, now or at a due time. The kinds (currency, item, bundle, random
// pick) derive from it; signals carry a shared pointer, since a reward is used through its kind.
// The due time is an instant (Unix milliseconds, UTC), so a change of time zone or locale moves
// no reward.
class Reward {
public:
    virtual ~Reward() = default;

    virtual const std::string& Id() const { return _id; }
    virtual void SetId(std::string id) { _id = std::move(id); }
    virtual std::int64_t AwardTime() const { return _awardTime; }
    virtual void SetAwardTime(std::int64_t unixMs) { _awardTime = unixMs; }
    virtual int AwardAmount() const { return _awardAmount; }
    virtual void SetAwardAmount(int amount) { _awardAmount = amount; }

    // The kind's name as stored and as the table names it ("CurrencyReward", ...). Rewards of one
    // kind are equal for the queries that ask for a kind; waiting rewards are tracked by identity.
    virtual std::string_view KindName() const = 0;
    bool SameKind(const Reward& other) const { return KindName() == other.KindName(); }

    // Grants the reward when it is due: true when granted now, false when not yet due. A kind that
    // overrides it keeps the callback form visible with `using Reward::Receive;`.
    virtual bool Receive() = 0;
    virtual bool Receive(const std::function<void(Reward&)>& callback) {
        if (!Receive()) return false;
        if (callback) callback(*this);
        return true;
    }

protected:
    Reward() = default;
    Reward(std::string id, std::int64_t awardTime, int awardAmount)
        : _id(std::move(id)), _awardTime(awardTime), _awardAmount(awardAmount) {}

private:
    std::string _id;
    std::int64_t _awardTime = 0;
    int _awardAmount = 0;
};

}  // namespace game::model
