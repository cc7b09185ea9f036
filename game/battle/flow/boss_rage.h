#pragma once
#include "engine/di/inject.h"
#include "game/balance/game_balance_service.h"
#include "game/battle/flow/boss_rage_bar.h"
#include "game/economy/game_progress_service.h"

namespace game::battle {

// Damage dealt to ordinary enemies fills the saved rage; the boss comes once it reaches the
// level's "Boss_Rage". The bar, when there is one, shows the saved rage against that maximum.
class BossRage {
public:
    using ConstructInject =
        engine::di::Inject<economy::GameProgressService&, balance::GameBalanceService&, BossRageBar*>;
    void Contract(economy::GameProgressService& gameProgressService, balance::GameBalanceService& gameBalanceService,
                  BossRageBar* bossRageBar);
    static constexpr auto kConstructMethod = &BossRage::Contract;

    float MaxRageValue() const { return _maxRageValue; }
    bool IsBossRageFull() const;

    void Initialize() { UpdateMaxRageValue(); }
    void Add(float value);
    // The maximum of the stored level, onto the bar with the rage.
    void UpdateMaxRageValue();
    void UpdateMaxValue();
    void UpdateValue();

private:
    economy::GameProgressService* _gameProgressService = nullptr;
    balance::GameBalanceService* _gameBalanceService = nullptr;
    BossRageBar* _bossRageBar = nullptr;
    float _maxRageValue = 0;
};

}  // namespace game::battle
