/*
 * Drives the battle flow with two hand-operated sides and a simulated clock, and checks who acts,
 * what is paid and what is announced. Each test builds its own Battle, starts the manager and lets
 * time pass only through Run. The test itself deals hits and deaths and ends turns through the
 * fake sides. The manager's answer is then read from three places: the counters of the sides, the
 * real progress and rage, and the signals recorded from the bus.
 */
#include "game/battle/flow/battle_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/loop/main_loop.h"
#include "engine/random/random.h"
#include "engine/scene/world.h"
#include "game/balance/characters_config.h"
#include "game/balance/difficulty_config.h"
#include "game/balance/enemies_config.h"
#include "game/balance/progress_config.h"
#include "game/battle/flow/battle_signals.h"
#include "game/economy/economy_signals.h"
#include "game/persistence/data_containers_event.h"
#include "game/ui/results/result_screen_signals.h"
#include "fake_currencies.h"
#include "fake_side.h"

namespace {

using engine::scene::Vec3;
using game::model::CurrencyType;

// The progress registers its data; nobody persists it here.
struct UnpersistedEvents : game::persistence::DataContainersEvent {
    // The handlers are added in the constructor, so they are in place before the progress service
    // is built on these events.
    UnpersistedEvents() {
        OnRegister().Add([](const std::string&, game::persistence::IDataContainer&) {});
        OnSave().Add([](const std::string&) {});
        OnUnregister().Add([](const std::string&) {});
    }
};

// The two coefficients turn damage into coins, the first for ordinary enemies and the second for a
// boss: with 1 and 2, a hit of 7.5 pays 8 or 15.
game::balance::DifficultyConfig::DifficultyParameters Level(std::int32_t level, float bossRage, float coins,
                                                           float bossCoins) {
    game::balance::DifficultyConfig::DifficultyParameters d;
    d.Level = level;
    d.BossRageAmount = bossRage;
    d.CurrencyCoefficientFromDamageToEnemy = coins;
    d.CurrencyCoefficientFromDamageToBoss = bossCoins;
    return d;
}

game::ui::feedback::ToastsConfig DangerToasts() {
    game::ui::feedback::ToastsConfig config;
    game::ui::feedback::ToastData danger;
    danger.type = game::ui::feedback::ToastType::Danger;
    danger.duration = 2;
    config.toastList.push_back(danger);
    return config;
}

// Two hand-driven sides, the real progress, rage and movement, and a one-coin-per-damage level 1
// whose boss comes at 100 rage (the boss pays two).
struct Battle {
    // Signals are declared before they are subscribed to. The two screen-closed signals get no
    // handler here, because the tests fire them in place of the screens.
    Battle() {
        bus.DeclareSignalOptional<game::signals::LevelSignal>();
        bus.DeclareSignalOptional<Signals::BossDefeatedSignal>();
        bus.DeclareSignalOptional<game::signals::NextStageSignal>();
        bus.DeclareSignalOptional<game::signals::PlayerTeamDefeatedSignal>();
        bus.DeclareSignalOptional<game::signals::VictoryScreenClosedSignal>();
        bus.DeclareSignalOptional<game::signals::LooseScreenClosedSignal>();
        // The handlers capture this, so a Battle has to stay where it was built; the tests keep it
        // as a local and never copy it.
        bus.Subscribe<game::signals::LevelSignal>([this](const game::signals::LevelSignal& s) { levels.push_back(s); });
        bus.Subscribe<Signals::BossDefeatedSignal>([this](const Signals::BossDefeatedSignal& s) { bossDefeated = s; });
        bus.Subscribe<game::signals::NextStageSignal>([this] { ++nextStages; });
        bus.Subscribe<game::signals::PlayerTeamDefeatedSignal>([this] { ++teamDefeated; });
        // The null bar leaves the rage without a display, so only the saved value and the maximum
        // matter here.
        rage.Contract(progress, balance, nullptr);
    }

    void Start() { manager.Initialize(); }
    // Tests stop a little before or after a configured delay, such as 0.1 short and then 0.05
    // past, so a pause that is too short fails as well as one that is too long.
    void Run(double seconds) { loop.RunSeconds(seconds); }
    // From the start to the enemies standing in the field, the player's turn offered.
    void StartWave() {
        Start();
        Run(config.aiTeamSpawnDelay + 0.05);
    }
    // The deaths come before the end of the turn, because a won wave moves on only when the
    // player's strike is over.
    void Won() {
        enemy.KillAll();
        player.EndTurn();
    }

    // Members are built in declaration order, and the later ones take references to the earlier
    // ones, so the manager has to come after everything it is given.
    engine::loop::MainLoop loop;
    engine::signals::SignalBus bus;
    UnpersistedEvents events;
    game::economy::GameProgressService progress{events};
    game::balance::CharactersConfig characters;
    game::balance::EnemiesConfig enemies;
    // Level 0 asks for 100 rage and level 1 for 200, so a changed maximum shows that the level has
    // moved on.
    game::balance::DifficultyConfig difficulty{{Level(0, 100, 1, 2), Level(1, 200, 1, 2)}};
    game::balance::ProgressConfig progressConfig;
    // A fixed seed keeps the random choices the same on every run.
    engine::random::SeededRandom random{7};
    game::balance::GameBalanceService balance{characters, enemies, difficulty, progressConfig, random};
    test_flow::FakeCurrencies currencies;
    game::battle::BossRage rage;
    game::battle::BattleConfig config;
    game::battle::BattleMovementConfig movementConfig;
    game::battle::BattleMovement movement{movementConfig};
    game::ui::feedback::ToastsConfig toastsConfig = DangerToasts();
    game::ui::feedback::ToastsService toasts{toastsConfig};
    engine::scene::World world;
    // The world owns the view. Both sides can share it, because a fake side only passes it along
    // with its hit and death reports.
    game::battle::UnitView& unit = world.CreateObject("Unit").AddComponent<game::battle::UnitView>();
    test_flow::FakeSide player{unit};
    test_flow::FakeSide enemy{unit};
    game::battle::BattleManager manager{
        {config, balance, progress, currencies, rage, movement, bus, loop.Tasks(), &toasts, nullptr}, player, enemy};

    // Kept in firing order: the tests expect a wave's result at index 0 and the boss announcement
    // after it.
    std::vector<game::signals::LevelSignal> levels;
    std::optional<Signals::BossDefeatedSignal> bossDefeated;
    int nextStages = 0;
    int teamDefeated = 0;
};

TEST(BattleManager, TheStartSpawnsBothSidesAndOffersThePlayerOneTurn) {
    Battle b;
    b.Start();
    // No time has run yet, so the player's spawn, the first step and the battle state must all
    // come from Initialize itself.
    EXPECT_EQ(b.player.initializations, 1);
    ASSERT_EQ(b.player.spawns.size(), 1u);
    EXPECT_EQ(b.player.spawns[0], Vec3{});
    EXPECT_TRUE(b.player.IsBattle());
    EXPECT_TRUE(b.enemy.IsBattle());
    ASSERT_EQ(b.player.moves.size(), 1u);
    EXPECT_EQ(b.player.moves[0], b.movementConfig.playerMoveDistance) << "one step from the origin";
    EXPECT_TRUE(b.enemy.spawns.empty()) << "the enemies wait for aiTeamSpawnDelay";

    b.Run(b.config.aiTeamSpawnDelay + 0.05);
    // The enemies appear beyond the battle point and walk back to it. With steps of 6, 5 and 4
    // along one axis they would appear at 15 and stop at 11.
    const Vec3 battlePoint = b.movementConfig.playerMoveDistance + b.movementConfig.distanceBetweenTeams;
    ASSERT_EQ(b.enemy.spawns.size(), 1u);
    EXPECT_EQ(b.enemy.spawns[0], battlePoint + b.movementConfig.enemyMoveDistance);
    ASSERT_EQ(b.enemy.moves.size(), 1u);
    EXPECT_EQ(b.enemy.moves[0], battlePoint);
    EXPECT_EQ(b.enemy.moveTimes[0], b.movementConfig.enemyMoveDuration);
    // The turn has to end before the long wait: a side still holding its turn refuses another
    // without counting it, and the wait would then prove nothing.
    b.player.EndTurn();
    b.Run(10);
    EXPECT_EQ(b.player.turns, 1) << "no second turn before the enemies have had theirs";
}

TEST(BattleManager, TheSidesTakeTurnsTheEnemiesComingAfterTheirDelayOrOnceNoneIsActive) {
    Battle b;
    b.StartWave();
    ASSERT_EQ(b.player.turns, 1);
    b.player.StrikeStarted();
    // Stops 0.1 before the enemy turn is due; the next run ends 0.1 after it.
    b.Run(b.config.aiTeamTurnDelay - 0.1);
    EXPECT_EQ(b.enemy.turns, 0);
    b.Run(0.2);
    EXPECT_EQ(b.enemy.turns, 1) << "the enemy turn overlaps the end of the player's strike";
    // Both sides let go of their turns here, and the enemies' finish is what brings the player's
    // second turn.
    b.player.EndTurn();
    b.enemy.EndTurn();
    b.Run(0.05);
    EXPECT_EQ(b.player.turns, 2);

    // A strike that leaves one enemy standing: that enemy still waits for the delay.
    b.player.StrikeStarted();
    // Two of the three enemies die, so the side still has an active unit.
    b.enemy.Kill(2);
    b.Run(0.05);
    EXPECT_EQ(b.enemy.turns, 1);
    b.Run(b.config.aiTeamTurnDelay);
    EXPECT_EQ(b.enemy.turns, 2);
}

// What a hit pays and how it fills the rage.
TEST(BattleManager, AHitPaysCoinsRoundedHalfToEvenAndFillsTheRageOutsideTheBossWave) {
    struct Case {
        const char* name;
        float damage;
        bool bossWave;
        std::int32_t coins;
        float rage;
    };
    // The coins are damage times factor, rounded once. 7.5 goes up to 8 and 6.5 down to 6, since a
    // half goes to the even neighbour; for the boss 1.25 x 2 = 2.5 gives 2.
    const Case cases[] = {
        {"an ordinary hit of 7.5 pays 8", 7.5f, false, 8, 7.5f},
        {"an ordinary hit of 6.5 pays 6", 6.5f, false, 6, 6.5f},
        {"an ordinary hit of 0.4 pays nothing yet rages", 0.4f, false, 0, 0.4f},
        {"a boss hit pays the boss factor", 7.5f, true, 15, 0},
        {"a boss hit of 1.25 pays 2 (2.5 to even)", 1.25f, true, 2, 0},
    };
    for (const Case& c : cases) {
        // A new battle for each case, so coins and rage start from zero.
        Battle b;
        // The flag is set before the start, so the wave begins as a boss wave.
        b.progress.SetIsBossStage(c.bossWave);
        b.StartWave();
        // Hit reports the damage as a negative change, while the coins and the rage are expected
        // to be positive.
        b.enemy.Hit(c.damage);
        EXPECT_EQ(b.currencies.Soft(), c.coins) << c.name;
        EXPECT_FLOAT_EQ(b.progress.Rage(), c.rage) << c.name;
    }
}

TEST(BattleManager, ARageThatReachesTheMaximumAnnouncesTheBossAtTheNextStage) {
    Battle b;
    b.progress.SetRage(95);
    b.StartWave();
    // 95 + 10 = 105 passes the maximum of 100, yet the boss stage waits for this wave to be won.
    b.enemy.Hit(10);
    EXPECT_FALSE(b.progress.IsBossStage()) << "the boss is announced by the stage advance";
    b.Won();
    b.Run(0.05);
    EXPECT_TRUE(b.progress.IsBossStage());
    ASSERT_EQ(b.toasts.Toasts().size(), 1u);
    EXPECT_EQ(b.toasts.Toasts()[0].content, "BOSS IS COMING");
    ASSERT_EQ(b.levels.size(), 2u);
    EXPECT_TRUE(b.levels[0].waveComplete);
    EXPECT_FALSE(b.levels[0].bossWave);
    EXPECT_EQ(b.levels[0].wave, 1);
    EXPECT_TRUE(b.levels[1].bossStart);
    // The signal counts levels from 1, while the progress is still at level 0.
    EXPECT_EQ(b.levels[1].level, 1);
    EXPECT_EQ(b.levels[1].wave, 2);
    EXPECT_EQ(b.nextStages, 1);
    // The boss team comes as the next team, after the pause.
    b.Run(b.config.aiDeathDelay + b.config.aiTeamSpawnDelay + 0.1);
    EXPECT_EQ(b.enemy.spawns.size(), 2u);

    // Hits on the boss add nothing to the rage.
    b.enemy.Hit(40);
    // The value stays at 95 + 10 = 105: it is not cut to the maximum, and the boss hit of 40 is
    // left out.
    EXPECT_FLOAT_EQ(b.progress.Rage(), 105);
}

TEST(BattleManager, BeatingTheBossCompletesTheLevelAndWaitsForTheVictoryScreen) {
    Battle b;
    b.progress.SetIsBossStage(true);
    b.progress.SetRage(120);
    b.progress.SetStage(6);
    b.StartWave();
    b.Won();
    b.Run(0.05);
    EXPECT_EQ(b.progress.Level(), 1);
    EXPECT_EQ(b.progress.GetActualStageByLevel(), 1);
    // The running stage goes on from 6 to 7, while the count within the new level reads 1.
    EXPECT_EQ(b.progress.Stage(), 7);
    EXPECT_EQ(b.progress.BossCount(), 1);
    EXPECT_FALSE(b.progress.IsBossStage());
    EXPECT_EQ(b.progress.Rage(), 0);
    EXPECT_EQ(b.rage.MaxRageValue(), 200) << "the new level's maximum";
    ASSERT_FALSE(b.levels.empty());
    EXPECT_TRUE(b.levels[0].bossWave);

    // Together with the 0.05 already run this ends 0.05 before the victory delay, and the next 0.1
    // ends 0.05 after it.
    b.Run(b.config.victoryDelay - 0.1);
    EXPECT_FALSE(b.bossDefeated.has_value());
    b.Run(0.1);
    ASSERT_TRUE(b.bossDefeated.has_value());
    // The signal carries the level of the beaten boss, although the progress has already moved to
    // level 1.
    EXPECT_EQ(b.bossDefeated->bossLevel, 0);

    // A minute is far beyond the pauses used here, so it shows that the flow waits for the signal
    // and not for a timer.
    b.Run(60);
    EXPECT_EQ(b.enemy.spawns.size(), 1u) << "no new enemies while the victory screen is up";
    EXPECT_EQ(b.player.turns, 1);
    b.bus.Fire(game::signals::VictoryScreenClosedSignal{});
    EXPECT_EQ(b.player.restores, 1);
    b.Run(b.config.aiTeamSpawnDelay + 0.05);
    EXPECT_EQ(b.enemy.spawns.size(), 2u);
    EXPECT_EQ(b.player.turns, 2) << "the next level starts with the player's turn";
}

TEST(BattleManager, LosingTheBossWaveClearsTheBossAndTheRage) {
    Battle b;
    b.progress.SetIsBossStage(true);
    b.progress.SetRage(100);
    b.progress.SetLastEnemyTeamId("B01");
    b.StartWave();
    // The player's turn is still open: a loss is decided by the last death and does not wait for
    // the strike to end, unlike a win.
    b.player.KillAll();
    ASSERT_EQ(b.levels.size(), 1u);
    EXPECT_TRUE(b.levels[0].waveFailed);
    EXPECT_TRUE(b.levels[0].bossWave);
    EXPECT_FALSE(b.progress.IsBossStage());
    EXPECT_EQ(b.progress.Rage(), 0);
    EXPECT_EQ(b.progress.LastEnemyTeamId(), "");
    EXPECT_FALSE(b.player.IsBattle());
    EXPECT_FALSE(b.enemy.IsBattle());

    // The result is announced at once, but the enemies stay in the field until the defeat delay
    // has passed.
    b.Run(b.config.defeatDelay - 0.1);
    EXPECT_EQ(b.enemy.despawns, 0);
    EXPECT_EQ(b.teamDefeated, 0);
    b.Run(0.15);
    EXPECT_EQ(b.enemy.despawns, 1);
    EXPECT_EQ(b.teamDefeated, 1);
}

TEST(BattleManager, ALostWaveKeepsTheCountersWhileThePositionMovesOneStep) {
    Battle b;
    b.progress.SetStage(4);
    b.progress.IncreaseStage(2);
    b.StartWave();
    const Vec3 before = b.movement.CurrentPosition();
    b.player.KillAll();
    // Without this the fake side would still hold its turn and refuse the one offered in the
    // retried wave.
    b.player.EndTurn();
    b.Run(b.config.defeatDelay + 0.05);
    b.bus.Fire(game::signals::LooseScreenClosedSignal{});
    // The step is taken when the screen closes, before any more time runs, and the team is sent to
    // that same position.
    EXPECT_EQ(b.movement.CurrentPosition(), before + b.movementConfig.playerMoveDistance);
    EXPECT_EQ(b.progress.Stage(), 6);
    EXPECT_EQ(b.progress.GetActualStageByLevel(), 3);
    EXPECT_EQ(b.progress.Level(), 0);
    EXPECT_EQ(b.player.restores, 1);
    EXPECT_EQ(b.player.moves.back(), b.movement.CurrentPosition());

    b.Run(b.config.aiTeamSpawnDelay + 0.05);
    ASSERT_EQ(b.enemy.spawns.size(), 2u);
    EXPECT_EQ(b.player.turns, 2);
    b.Run(10);
    EXPECT_EQ(b.player.turns, 2) << "one turn for the retried wave, not two";
}

// A wave won in the middle of the player's strike: the enemies' turn finds nobody, so no enemy
// finish calls the player's next turn. The next wave still offers one (an automatic spin goes on).
TEST(BattleManager, AWaveWonMidStrikeStillGivesThePlayerTheNextTurn) {
    Battle b;
    b.StartWave();
    // Starts the wait for the enemy turn, which then comes due with the whole team dead.
    b.player.StrikeStarted();
    b.enemy.KillAll();
    b.Run(b.config.aiTeamTurnDelay + 0.1);
    EXPECT_EQ(b.enemy.turns, 0) << "no turn for an emptied team";
    EXPECT_EQ(b.nextStages, 0) << "the won wave waits for the strike to end";
    b.player.EndTurn();
    b.Run(0.05);
    EXPECT_EQ(b.nextStages, 1);
    // The next team needs both pauses, the one after the deaths and the one before a spawn.
    b.Run(b.config.aiDeathDelay + b.config.aiTeamSpawnDelay + 0.05);
    EXPECT_EQ(b.enemy.spawns.size(), 2u);
    EXPECT_EQ(b.player.turns, 2);
}

TEST(BattleManager, AWonWaveForgetsItsEnemyTeamAndIsCountedOnce) {
    Battle b;
    b.progress.SetLastEnemyTeamId("R02");
    const std::int32_t stage = b.progress.Stage();
    b.StartWave();
    b.enemy.KillAll();
    EXPECT_EQ(b.progress.LastEnemyTeamId(), "") << "a restart must not bring the beaten team back";
    // Deaths after the wave is decided, on either side, change nothing.
    b.enemy.Kill(1);
    b.player.KillAll();
    b.player.EndTurn();
    b.Run(0.05);
    EXPECT_EQ(b.progress.Stage(), stage + 1);
    EXPECT_EQ(b.nextStages, 1);
    EXPECT_EQ(b.teamDefeated, 0);
    ASSERT_EQ(b.levels.size(), 1u);
    EXPECT_TRUE(b.levels[0].waveComplete);
}

}  // namespace
