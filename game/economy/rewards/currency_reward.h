#pragma once
#include <cstdint>
#include <string>

#include "engine/di/inject.h"
#include "engine/loop/clock.h"
#include "game/model/currency_type.h"
#include "game/model/reward.h"

namespace game::economy {

class ICurrencyService;

// An amount of one currency, due at AwardTime. Granted through the currency service's change path;
// without a currency service it grants nothing but still answers by the due time.
class CurrencyReward final : public model::Reward {
public:
    static constexpr std::string_view kKindName = "CurrencyReward";

    using ConstructInject = engine::di::Inject<const engine::loop::IWallClock*, ICurrencyService*>;

    CurrencyReward() = default;
    CurrencyReward(std::string id, std::int64_t awardTime, model::CurrencyType type, int awardAmount)
        : Reward(std::move(id), awardTime, awardAmount), _type(type) {}
    void Construct(const engine::loop::IWallClock* clock, ICurrencyService* currencyService) {
        _clock = clock;
        _currencyService = currencyService;
    }

    std::string_view KindName() const override { return kKindName; }
    model::CurrencyType Type() const { return _type; }
    void SetType(model::CurrencyType type) { _type = type; }

    using Reward::Receive;
    bool Receive() override;

private:
    model::CurrencyType _type = model::CurrencyType::Hard;
    const engine::loop::IWallClock* _clock = nullptr;
    ICurrencyService* _currencyService = nullptr;
};

}  // namespace game::economy
