/*
 * Compares the rage saved in the progress service with a maximum cached here per level, and pushes
 * both to an optional bar. Contract comes first, since the other methods use its service pointers.
 */
#include "game/battle/flow/boss_rage.h"

namespace game::battle {

void BossRage::Contract(economy::GameProgressService& gameProgressService,
                        balance::GameBalanceService& gameBalanceService, BossRageBar* bossRageBar) {
    _gameProgressService = &gameProgressService;
    _gameBalanceService = &gameBalanceService;
    _bossRageBar = bossRageBar;
}

// The cached maximum starts at 0, so even zero rage counts as full until UpdateMaxRageValue has
// run.
bool BossRage::IsBossRageFull() const { return _gameProgressService->Rage() >= _maxRageValue; }

void BossRage::Add(float value) {
    _gameProgressService->IncreaseRage(value);
    UpdateValue();
}

void BossRage::UpdateMaxRageValue() {
    _maxRageValue = _gameBalanceService->GetBossRage(_gameProgressService->Level());
    UpdateMaxValue();
    UpdateValue();
}

void BossRage::UpdateMaxValue() {
    if (_bossRageBar) _bossRageBar->SetMaxValue(_maxRageValue);
}

void BossRage::UpdateValue() {
    if (_bossRageBar) _bossRageBar->SetValue(_gameProgressService->Rage());
}

}  // namespace game::battle
