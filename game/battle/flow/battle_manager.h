#pragma once
#include <vector>

#include "engine/di/inject.h"
#include "engine/di/lifecycle.h"
#include "engine/signals/connection.h"
#include "engine/signals/signal_bus.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"
#include "game/balance/game_balance_service.h"
#include "game/battle/flow/battle_config.h"
#include "game/battle/flow/battle_movement.h"
#include "game/battle/flow/boss_rage.h"
#include "game/battle/team/unit_team_entry_abstract.h"
#include "game/economy/game_progress_service.h"
#include "game/economy/i_currency_service.h"
#include "game/ui/feedback/toasts_service.h"
#include "libs/navigation/stack_navigator.h"

namespace game::battle {

// Conducts the endless battle: wave after wave, the player's spin and the enemies' turn in
// alternation, coins and rage for damage dealt, the boss when the rage is full, and the result
// screens. Every step that waits is a task of its own on the scheduler; several run at once.
//
//   start        -> next team -> player turn
//   next team    both sides in battle; the player walks on; aiTeamSpawnDelay later the enemies
//                spawn and walk in; then one player turn (none if one is already waiting)
//   player turn  once the player's side is idle and in battle: its TryImplementBattle (a spin)
//   strike       (player's OnBattleStart) aiTeamTurnDelay, or at once when no enemy is active,
//                -> enemy turn -> (enemy's OnBattleFinish) -> player turn
//   last enemy dies   -> won: stage advance; ordinary wave: aiDeathDelay -> next team;
//                        boss wave: victoryDelay -> BossDefeatedSignal -> victory screen
//                        -> (closed) continue: restore the team -> next team
//   last player dies  -> lost: rage and boss flag cleared; defeatDelay -> the enemies go
//                        -> PlayerTeamDefeatedSignal -> defeat screen
//                        -> (closed) restart: one step on, restore the team -> next team
//
// A wave is decided once: deaths after its first result change nothing until the next team.
class BattleManager final : public engine::di::IInitializable {
public:
    struct Services {
        const BattleConfig& battleConfig;
        balance::GameBalanceService& gameBalanceService;
        economy::GameProgressService& gameProgressService;
        economy::ICurrencyService& currencyService;
        BossRage& bossRage;
        BattleMovement& battleMovement;
        engine::signals::SignalBus& signalBus;
        engine::tasks::Scheduler& scheduler;
        ui::feedback::ToastsService* toastsService = nullptr;
        quillfern::navigation::StackNavigator* navigator = nullptr;
    };

    BattleManager(Services services, UnitTeamEntryAbstract& playerTeamEntry, UnitTeamEntryAbstract& enemyTeamEntry);
    ~BattleManager() override;
    BattleManager(const BattleManager&) = delete;
    BattleManager& operator=(const BattleManager&) = delete;

    // Starts the battle; it runs from here on by itself.
    void Initialize() override;

    // For tests and tools: whether the current wave has been won or lost already.
    bool IsWaveDecided() const { return _waveDecided; }

private:
    engine::tasks::Task<void> Start();
    engine::tasks::Task<void> NextTeam();
    engine::tasks::Task<void> PlayerTurn();
    engine::tasks::Task<void> PlayerStrikeStarted();
    engine::tasks::Task<void> EnemyTurn();
    engine::tasks::Task<void> PlayerWon();
    engine::tasks::Task<void> StageAdvance();
    engine::tasks::Task<void> EnemyWon();
    engine::tasks::Task<void> Continue();
    engine::tasks::Task<void> Restart();

    void EnemyUnitDamaged(float amount);
    void EnemyUnitDied();
    void PlayerUnitDied();
    void SetIsBattle(bool value);
    void FireLevelSignal(bool bossStart, bool waveComplete, bool waveFailed);
    template <class T>
    void Run(engine::tasks::Task<T>&& task) {
        _tasks.Run(std::move(task));
    }

    Services _s;
    UnitTeamEntryAbstract& _playerTeamEntry;
    UnitTeamEntryAbstract& _enemyTeamEntry;
    bool _waveDecided = false;
    bool _playerTurnWaiting = false;
    std::vector<engine::signals::Connection> _connections;
    // Last, so that the flows end before anything they use goes.
    engine::tasks::TaskScope _tasks;
};

}  // namespace game::battle
