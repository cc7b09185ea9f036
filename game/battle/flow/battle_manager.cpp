/*
 * Runs the battle as a loop of waves made of coroutines that are started by team events and screen
 * signals. NextTeam brings both sides in and offers the player a turn; a player strike leads to an
 * enemy turn, and the enemy's finish leads back to the player. The last death on a side decides
 * the wave and starts PlayerWon or EnemyWon. An ordinary win goes straight on to NextTeam, while a
 * beaten boss or a defeat waits for its result screen to close. Flows overlap, so _waveDecided and
 * _playerTurnWaiting keep them from doubling up.
 */
#include "game/battle/flow/battle_manager.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/log/log.h"
#include "game/battle/flow/battle_signals.h"
#include "game/battle/flow/log_texts.h"
#include "game/economy/currency_rounding.h"
#include "game/economy/economy_signals.h"
#include "game/ui/results/loose_screen.h"
#include "game/ui/results/result_screen_signals.h"
#include "game/ui/results/victory_screen.h"

namespace game::battle {

namespace {

// Clears a flag however the task that set it ends (done, failed or dropped with its scope).
struct FlagGuard {
    // Held by reference, so the guarded flag must outlive the guard.
    bool& flag;
    ~FlagGuard() { flag = false; }
};

}  // namespace

BattleManager::BattleManager(Services services, UnitTeamEntryAbstract& playerTeamEntry,
                             UnitTeamEntryAbstract& enemyTeamEntry)
    : _s(services), _playerTeamEntry(playerTeamEntry), _enemyTeamEntry(enemyTeamEntry) {}

BattleManager::~BattleManager() {
    // The flows first: a dropped flow must not come back to a half-gone manager.
    _tasks.CancelAll();
    _connections.clear();
}

void BattleManager::Initialize() {
    auto& bus = _s.signalBus;
    _connections.push_back(bus.Connect<Signals::BossDefeatedSignal>([this](const Signals::BossDefeatedSignal& s) {
        if (!_s.navigator) return;
        _s.navigator->Push<ui::VictoryScreen>().Initialize(s.bossLevel);
    }));
    _connections.push_back(bus.Connect<signals::PlayerTeamDefeatedSignal>([this] {
        if (_s.navigator) _s.navigator->Push<ui::LooseScreen>();
    }));
    _connections.push_back(bus.Connect<signals::VictoryScreenClosedSignal>([this] { Run(Continue()); }));
    _connections.push_back(bus.Connect<signals::LooseScreenClosedSignal>([this] { Run(Restart()); }));

    _s.bossRage.Initialize();
    _s.battleMovement.Reset({});
    _s.battleMovement.NextPlayerPosition();
    _playerTeamEntry.Initialize();
    // The team appears at the origin while the movement already holds the first battle position,
    // so the walk in NextTeam is what brings it there.
    _playerTeamEntry.SpawnTeam({});

    _connections.push_back(_playerTeamEntry.OnBattleStart.Connect([this] { Run(PlayerStrikeStarted()); }));
    _connections.push_back(_playerTeamEntry.OnUnitDie.Connect([this](UnitView&) { PlayerUnitDied(); }));
    _connections.push_back(_enemyTeamEntry.OnBattleFinish.Connect([this] { Run(PlayerTurn()); }));
    _connections.push_back(
        _enemyTeamEntry.OnUnitDamage.Connect([this](UnitView&, float amount) { EnemyUnitDamaged(amount); }));
    _connections.push_back(_enemyTeamEntry.OnUnitDie.Connect([this](UnitView&) { EnemyUnitDied(); }));

    // Comes last so that the handlers above are in place before the first wave can raise an event.
    Run(Start());
}

// The next team ends with the player's turn, so the start and the restart need none of their own:
// a second one would give the player two strikes in a row.
engine::tasks::Task<void> BattleManager::Start() { co_await NextTeam(); }

engine::tasks::Task<void> BattleManager::NextTeam() {
    // Reopens the death handlers, which ignore deaths from the moment a wave is decided until
    // here.
    _waveDecided = false;
    SetIsBattle(true);
    // Not awaited, so the delay below counts from the start of the walk: at the default 1.0 the
    // enemies appear one second in, whether or not the player has arrived.
    Run(_playerTeamEntry.MoveTeam(_s.battleMovement.CurrentPosition(), _s.battleMovement.PlayerMoveTime()));
    co_await _s.scheduler.DelaySeconds(_s.battleConfig.aiTeamSpawnDelay);
    _enemyTeamEntry.SpawnTeam(_s.battleMovement.GetEnemySpawnPosition());
    Run(_enemyTeamEntry.MoveTeam(_s.battleMovement.GetEnemyBattlePosition(), _s.battleMovement.EnemyMoveTime()));
    // A wave won in the middle of a strike leaves an enemy turn with nobody to fight, so no enemy
    // finish ever calls the next player turn; every new wave therefore offers one itself, and an
    // automatic spin carries on. The guard in PlayerTurn keeps it to one.
    co_await PlayerTurn();
}

engine::tasks::Task<void> BattleManager::PlayerTurn() {
    if (_playerTurnWaiting) co_return;
    _playerTurnWaiting = true;
    FlagGuard guard{_playerTurnWaiting};
    auto busy = [this] { return _playerTeamEntry.IsImplement(); };
    // The two waits cover different gaps: first a strike still running, then the pause between
    // waves while the battle flag is off. A turn asked for at the end of a wave thus holds until
    // NextTeam sets the flag again.
    co_await _s.scheduler.WaitWhile(busy);
    auto inBattle = [this] { return _playerTeamEntry.IsBattle(); };
    co_await _s.scheduler.WaitUntil(inBattle);
    _playerTurnWaiting = false;
    // The team may have fallen during the waits, so it is checked now and not on entry.
    if (_playerTeamEntry.HasAliveTeam()) _playerTeamEntry.TryImplementBattle();
}

engine::tasks::Task<void> BattleManager::PlayerStrikeStarted() {
    // The deadline is fixed when the strike begins: at game time 10 with the default delay of 1.2
    // it is 11.2. The wait ends sooner if no enemy unit is active any more.
    const double due = _s.scheduler.GameTime() + _s.battleConfig.aiTeamTurnDelay;
    auto ready = [this, due] {
        return _s.scheduler.GameTime() >= due || !_enemyTeamEntry.HasActiveUnits();
    };
    co_await _s.scheduler.WaitUntil(ready);
    co_await EnemyTurn();
}

engine::tasks::Task<void> BattleManager::EnemyTurn() {
    auto busy = [this] { return _enemyTeamEntry.IsImplement(); };
    co_await _s.scheduler.WaitWhile(busy);
    // A wave won during the wait leaves nobody to strike, and the turn then ends without one.
    if (_enemyTeamEntry.CurrentUnitTeam() && _enemyTeamEntry.HasAliveTeam()) _enemyTeamEntry.TryImplementBattle();
}

void BattleManager::EnemyUnitDamaged(float amount) {
    auto& progress = _s.gameProgressService;
    // The sign is dropped, so -12.5 and 12.5 both count as 12.5; with a factor of 2 either pays 25
    // coins before rounding.
    const double damage = std::fabs(static_cast<double>(amount));
    const double factor = _s.gameBalanceService.GetDamageDependenceOfCoins(progress.Level(), progress.IsBossStage());
    _s.currencyService.Add(model::CurrencyType::Soft, economy::RoundToCurrency(damage * factor));
    // Only ordinary waves build rage, which StageAdvance later checks to decide whether a boss
    // wave comes next.
    if (!progress.IsBossStage()) _s.bossRage.Add(static_cast<float>(damage));
}

void BattleManager::EnemyUnitDied() {
    if (_waveDecided) return;
    if (_enemyTeamEntry.CurrentUnitTeam() && _enemyTeamEntry.HasAliveTeam()) return;
    // Set before the flow starts, so later deaths on either side cannot decide the same wave
    // again. If both teams fall together, the first death reported as a side's last one wins.
    _waveDecided = true;
    Run(PlayerWon());
}

void BattleManager::PlayerUnitDied() {
    if (_waveDecided) return;
    if (_playerTeamEntry.CurrentUnitTeam() && _playerTeamEntry.HasAliveTeam()) return;
    _waveDecided = true;
    Run(EnemyWon());
}

engine::tasks::Task<void> BattleManager::PlayerWon() {
    auto& progress = _s.gameProgressService;
    // Fired before StageAdvance, because the signal reads the level, stage and boss flag as they
    // stand at that moment.
    FireLevelSignal(false, true, false);
    engine::log::Info(flow_log_texts::kWaveWon, progress.GetActualLevel(), progress.GetActualStageByLevel(),
                      progress.IsBossStage() ? flow_log_texts::kBossWaveSuffix : "");
    // Kept as a copy because StageAdvance changes the flag both ways: it clears it after a boss,
    // and sets it when an ordinary win has filled the rage. In the second case the flow must still
    // go on to NextTeam.
    const bool bossWave = progress.IsBossStage();
    if (bossWave) progress.SetRage(0);
    // The beaten team is no longer the one to come back to: a restart after this must not bring
    // it again.
    progress.SetLastEnemyTeamId("");
    SetIsBattle(false);
    auto busy = [this] { return _playerTeamEntry.IsImplement(); };
    co_await _s.scheduler.WaitWhile(busy);
    co_await StageAdvance();
    if (bossWave) co_return;  // the victory screen's closing brings the next team
    co_await _s.scheduler.DelaySeconds(_s.battleConfig.aiDeathDelay);
    co_await NextTeam();
}

engine::tasks::Task<void> BattleManager::StageAdvance() {
    auto& progress = _s.gameProgressService;
    progress.IncreaseStage(1);
    _s.battleMovement.NextPlayerPosition();
    if (progress.IsBossStage()) {
        progress.IncreaseLevel(1);
        progress.IncreaseBossCount(1);
        progress.SetIsBossStage(false);
        // Follows the level increase, so the new maximum is worked out with the progress already
        // moved on.
        _s.bossRage.UpdateMaxRageValue();
        co_await _s.scheduler.DelaySeconds(_s.battleConfig.victoryDelay);
        // The level has already gone up, so one is taken off to name the boss just beaten: a win
        // on level 4 moves to 5 and sends 4.
        _s.signalBus.Fire(Signals::BossDefeatedSignal{progress.GetCurrentLevel() - 1});
    }
    if (_s.bossRage.IsBossRageFull()) {
        progress.SetIsBossStage(true);
        _s.bossRage.UpdateValue();
        if (_s.toastsService) _s.toastsService->ShowToast(ui::feedback::ToastType::Danger, std::string(flow_log_texts::kBossIsComing));
        engine::log::Info(flow_log_texts::kBossWaveStarts, progress.GetActualLevel(), progress.GetActualStageByLevel());
        FireLevelSignal(true, false, false);
    }
    // Sent last, when the stage, level and boss flag for the coming wave are settled.
    _s.signalBus.Fire(signals::NextStageSignal{});
}

engine::tasks::Task<void> BattleManager::EnemyWon() {
    auto& progress = _s.gameProgressService;
    // Must precede the clearing of the boss flag below, or a lost boss wave would be reported as
    // an ordinary one.
    FireLevelSignal(false, false, true);
    engine::log::Info(flow_log_texts::kWaveLost, progress.GetActualLevel(), progress.GetActualStageByLevel(),
                      progress.IsBossStage() ? flow_log_texts::kBossWaveSuffix : "");
    progress.SetRage(0);
    progress.SetIsBossStage(false);
    progress.SetLastEnemyTeamId("");
    _s.bossRage.UpdateValue();
    SetIsBattle(false);
    co_await _s.scheduler.DelaySeconds(_s.battleConfig.defeatDelay);
    // The enemies stay on the field through the delay and are gone before the signal brings up the
    // defeat screen.
    _enemyTeamEntry.DespawnTeam();
    _s.signalBus.Fire(signals::PlayerTeamDefeatedSignal{});
}

engine::tasks::Task<void> BattleManager::Continue() {
    // Awaited, so the team is restored before NextTeam orders it to walk.
    co_await _playerTeamEntry.RestoreTeam();
    co_await NextTeam();
}

engine::tasks::Task<void> BattleManager::Restart() {
    // A win moves the position on in StageAdvance, which a defeat never reaches, so the restart
    // does it here.
    _s.battleMovement.NextPlayerPosition();
    co_await Continue();
}

void BattleManager::SetIsBattle(bool value) {
    _playerTeamEntry.SetIsBattle(value);
    _enemyTeamEntry.SetIsBattle(value);
}

void BattleManager::FireLevelSignal(bool bossStart, bool waveComplete, bool waveFailed) {
    const auto& progress = _s.gameProgressService;
    signals::LevelSignal signal;
    signal.bossStart = bossStart;
    signal.waveComplete = waveComplete;
    signal.waveFailed = waveFailed;
    // A boss start is sent with the boss flag already set, yet reports false here; the win or loss
    // of that same wave reports true.
    signal.bossWave = !bossStart && progress.IsBossStage();
    signal.level = progress.GetActualLevel();
    signal.wave = progress.GetActualStageByLevel();
    _s.signalBus.Fire(signal);
}

}  // namespace game::battle
