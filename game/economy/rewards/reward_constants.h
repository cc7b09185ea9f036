#pragma once
#include <string>
#include <string_view>

#include "game/model/currency_type.h"

namespace game::economy {

struct RewardConstants {
    // The id prefixes of the two automatic flows: the timed refill of a currency and a level's
    // boss bundle.
    static constexpr std::string_view DeferredCurrencyRewardInitId = "Deferred Currency Reward: ";
    static constexpr std::string_view BossRewardInitId = "Boss Reward: ";

    // "Deferred Currency Reward: Energy" is the energy refill the slot machine's label counts down.
    static std::string DeferredCurrencyRewardId(model::CurrencyType type) {
        return std::string(DeferredCurrencyRewardInitId) + std::string(model::CurrencyName(type));
    }
    static std::string BossRewardId(int bossLevel) {
        return std::string(BossRewardInitId) + std::to_string(bossLevel);
    }
};

}  // namespace game::economy
