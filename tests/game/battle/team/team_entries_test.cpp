/*
 * Runs the player's and the enemy's battle entries against each other over real units, with the
 * slot machine, currency and team services faked. Battle wires both entries to the same targeting,
 * bars, numbers and saved progress, and writes their start, finish, damage and death callbacks
 * into one list of timed strings. A turn test spawns the teams, switches battle on, starts the
 * turn and advances virtual time until it ends. The checks then read the saved health fractions,
 * the event list, the calls noted by the machine and the units' states.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "game/battle/battle_sounds.h"
#include "game/battle/camera/camera_service.h"
#include "game/battle/team/enemy_team_entry.h"
#include "game/battle/team/player_team_entry.h"
#include "game/economy/economy_signals.h"
#include "game/slot_machine/slot_machine_signals.h"
#include "team_fixture.h"

namespace test_team {
namespace {

using game::battle::EnemyTeamEntry;
using game::battle::PlayerTeamEntry;
using game::battle::UnitState;
using game::signals::SpinAnalyticSignal;
using game::signals::SpinButtonSignal;

// Reaches the player entry through its hook and is used again in the waits and expected times
// below, so a change moves both together.
constexpr float kComboDelay = 0.4f;

// Both sides on one field: the player's three heroes and the enemies, each side's team service
// making teams of the ids it is given, a slot machine that leaves chosen draws on the heroes, and
// everything the entries raise written down with its game time.
struct Battle : UnitsField {
    Progress progress;
    FakeCurrency currency;
    engine::signals::SignalBus bus;
    FakeSlotMachine machine{loop.Tasks()};
    game::battle::CameraService camera{std::span<engine::render::Camera* const>{}};
    FakeTeamService heroes{*this, {"Pyromancer", "Priestess", "Pyromancer"}};
    FakeTeamService enemies{*this, {"Slime", "Slime"}};
    int lowEnergyScreens = 0;
    std::vector<std::string> tutorialParts;
    std::vector<SpinAnalyticSignal> analytics;
    std::vector<std::string> events;
    // Optional, so that the constructor can declare the signals and fill the hooks before the
    // entries are built.
    std::optional<PlayerTeamEntry> player;
    std::optional<EnemyTeamEntry> enemy;
    std::vector<engine::signals::Connection> listening;

    Battle() {
        bus.DeclareSignalOptional<SpinButtonSignal>();
        bus.DeclareSignalOptional<SpinAnalyticSignal>();
        bus.DeclareSignalOptional<Signals::ActiveUnitTeamChangedSignal>();
        bus.DeclareSignalOptional<Signals::UnitDataUpdateSignal>();
        listening.push_back(bus.Connect<SpinAnalyticSignal>([this](const SpinAnalyticSignal& s) { analytics.push_back(s); }));
        game::battle::PlayerTurnHooks hooks;
        hooks.comboDelay = [] { return kComboDelay; };
        hooks.showLowEnergyScreen = [this] { ++lowEnergyScreens; };
        hooks.saveTutorialPart = [this](game::ui::TutorialType type, int part) {
            tutorialParts.push_back(std::to_string(static_cast<int>(type)) + ":" + std::to_string(part));
        };
        player.emplace(heroes, targeting, bars, numbers, progress.service, machine, currency, &camera, bus, loop.Tasks(),
                       std::move(hooks));
        enemy.emplace(enemies, targeting, bars, numbers, progress.service, random);
        Listen("player", *player);
        Listen("enemy", *enemy);
    }
    ~Battle() {
        // Both entries go while the bus, the services and the listening connections still exist.
        // Left to member destruction, the connections would go first and the enemy entry before
        // the player's.
        player.reset();
        enemy.reset();
    }
    void Listen(const std::string& side, game::battle::UnitTeamEntryAbstract& entry) {
        // The side name is captured by value, because the parameter refers to a temporary string
        // that is gone by the time a callback fires.
        listening.push_back(entry.OnBattleStart.Connect([this, side] { Note(side + " start"); }));
        listening.push_back(entry.OnBattleFinish.Connect([this, side] { Note(side + " finish"); }));
        listening.push_back(entry.OnUnitDie.Connect([this, side](UnitView&) { Note(side + " die"); }));
        listening.push_back(entry.OnUnitDamage.Connect([this, side](UnitView&, float) { Note(side + " damage"); }));
    }
    void Note(const std::string& what) {
        // Game time is appended in rounded milliseconds, so a start at 1.3 s reads "player start
        // @1300". Tests that do not care about the time compare just the beginning of the string.
        events.push_back(what + " @" + std::to_string(std::lround(loop.Tasks().GameTime() * 1000)));
    }
    const std::vector<UnitView*>& Heroes() const { return player->CurrentUnitTeam()->Units(); }
    const std::vector<UnitView*>& Enemies() const { return enemy->CurrentUnitTeam()->Units(); }
    float Health(UnitView* unit) { return unit->Stats().GetStatPoints(combat::StatType::Health); }
    // Both sides on the field and in battle.
    void Fight() {
        // The teams stand 6 apart along z, and both exist before either side is switched to
        // battle.
        player->SpawnTeam({0, 0, 0});
        enemy->SpawnTeam({0, 0, 6});
        player->SetIsBattle(true);
        enemy->SetIsBattle(true);
    }
};

struct TeamEntries : Battle, ::testing::Test {};

// ---- Saved health ----

struct ResumeCase {
    const char* name;
    // Fractions by unit index; slots past the end of the list are simply not saved.
    std::vector<float> saved;
    std::vector<float> health;  // of 100
    std::vector<bool> bars;
    std::size_t active;
};
void PrintTo(const ResumeCase& c, std::ostream* os) { *os << c.name; }
// Battle is not a GoogleTest class itself, so the test base comes from TestWithParam here.
class Resume : public Battle, public ::testing::TestWithParam<ResumeCase> {};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The player's side takes the saved fractions as damage it hears (stored again, numbers shown);
// a unit at zero dissolves with no bar and no death. A save that would leave nobody alive would
// start a wave nobody can finish: it is ignored.
TEST_P(Resume, ThePlayerSideTakesItsSavedHealthAsDamage) {
    const ResumeCase& c = GetParam();
    for (std::size_t i = 0; i < c.saved.size(); ++i)
        progress.service.SetPlayerUnitHealthPointsModifier(static_cast<int>(i), c.saved[i]);
    player->SpawnTeam({0, 0, 0});
    // The loop below indexes three heroes, so a wrong size has to stop the test.
    ASSERT_EQ(Heroes().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(Health(Heroes()[i]), c.health[i]);
        EXPECT_EQ(bars.ContainUnitProgressBar(Heroes()[i]), c.bars[i]);
    }
    EXPECT_EQ(player->CurrentUnitTeam()->ActiveUnits().size(), c.active);
    EXPECT_EQ(player->HasActiveUnits(), c.active > 0);
    // Damage events are allowed while the saved health is applied, but a unit that starts at zero
    // must not raise a death.
    for (const auto& e : events) EXPECT_EQ(e.find("die"), std::string::npos) << e;
}

// In the clamped case NaN counts as full, 1.5 is cut to 1 and -0.5 to 0, which gives 100, 100 and
// 0 points and leaves two units active.
INSTANTIATE_TEST_SUITE_P(
    TeamEntries, Resume,
    ::testing::Values(ResumeCase{"HalfDissolvedFull", {0.5f, 0, 1}, {50, 0, 100}, {true, false, true}, 2},
                      ResumeCase{"AllZeroIsIgnored", {0, 0, 0}, {100, 100, 100}, {true, true, true}, 3},
                      ResumeCase{"ClampedAndNaNAsFull", {kNaN, 1.5f, -0.5f}, {100, 100, 0}, {true, true, false}, 2},
                      ResumeCase{"AShortListLeavesTheRestFull", {0.25f}, {25, 100, 100}, {true, true, true}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TeamEntries, HalfDissolvedFullAreStoredAgainAndShownOnThePlayerSide) {
    progress.service.SetPlayerUnitHealthPointsModifier(0, 0.5f);
    progress.service.SetPlayerUnitHealthPointsModifier(1, 0);
    player->SpawnTeam({0, 0, 0});
    // Two entries for three heroes: the third took no damage, so nothing was stored for it.
    EXPECT_EQ(progress.service.PlayerUnitsHealthPointsModifiers(), (std::vector<float>{0.5f, 0}));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"-50", "-100"}));
    EXPECT_EQ(Heroes()[1]->CurrentState(), UnitState::Dissolve);
    EXPECT_TRUE(player->HasAliveTeam());
}

TEST_F(TeamEntries, TheEnemySideTakesItsSavedHealthSilentlyAndBarsOnlyTheLiving) {
    progress.service.SetEnemyUnitHealthPointsModifier(0, 0);
    progress.service.SetEnemyUnitHealthPointsModifier(1, 0.5f);
    enemy->SpawnTeam({0, 0, 6});
    // Unlike the player's side, the enemy's raises no damage event and shows no numbers for health
    // it lost in an earlier session.
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(bars.ContainUnitProgressBar(Enemies()[0]));
    {
        // The capture has its own block, so it covers this one blow and nothing logged later.
        engine::log::Capture log;
        Enemies()[0]->Stats().DecreasePoints(combat::StatType::Health, 5);
        EXPECT_EQ(log.Count(engine::log::Level::Warning), 0u) << "a blow on the fallen updates no bar";
    }
    // Asserted, because the next line dereferences what Find returns.
    ASSERT_TRUE(bars.ContainUnitProgressBar(Enemies()[1]));
    EXPECT_EQ(bars.Find(Enemies()[1])->type, feedback::ProgressBarType::Enemy);
    EXPECT_FLOAT_EQ(Health(Enemies()[1]), 50);
    EXPECT_EQ(enemy->CurrentUnitTeam()->ActiveUnits(), (std::vector<UnitView*>{Enemies()[1]}));

    // Turned to face the heroes.
    const Vec3 forward = Enemies()[1]->Transform().Rotation() * Vec3{0, 0, 1};
    // An unrotated unit looks along +z. The enemies stand at z 6 and the heroes at z 0, so facing
    // them means looking along -z.
    EXPECT_NEAR(forward.z, -1.0f, 1e-5f);
}

// Taken literally the two zeros would field nobody, so the saved values are ignored and both units
// start active, the same rule as on the player's side.
TEST_F(TeamEntries, AllZeroEnemyFractionsStillFieldAWholeTeam) {
    progress.service.SetEnemyUnitHealthPointsModifier(0, 0);
    progress.service.SetEnemyUnitHealthPointsModifier(1, 0);
    enemy->SpawnTeam({0, 0, 6});
    EXPECT_TRUE(enemy->HasAliveTeam());
    EXPECT_EQ(enemy->CurrentUnitTeam()->ActiveUnits().size(), 2u);
}

TEST_F(TeamEntries, TheCameraFollowsAndLooksAtThePlayersTrackingPoint) {
    player->SpawnTeam({0, 0, 0});
    engine::scene::SceneObject* point = player->CurrentUnitTeam()->TrackingPoint();
    // Without this check a null point would compare equal to a camera that follows nothing.
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(camera.VCamera().Follow(), point);
    EXPECT_EQ(camera.VCamera().LookAt(), point);
}

// ---- Deaths and the saved health ----

TEST_F(TeamEntries, AWipedOutSideStartsItsNextWaveAtFullHealth) {
    Fight();
    machine.autoSpin = true;
    // Losing 40 of 100 points stores 0.6. Only unit 0 has been hit so far, so the saved list has a
    // single entry.
    Enemies()[0]->Stats().DecreasePoints(combat::StatType::Health, 40);
    EXPECT_EQ(progress.service.EnemyUnitsHealthPointsModifiers(), (std::vector<float>{0.6f}));
    Enemies()[0]->Stats().DecreasePoints(combat::StatType::Health, 1000);
    EXPECT_FALSE(bars.ContainUnitProgressBar(Enemies()[0]));
    {
        engine::log::Capture log;
        Enemies()[0]->Stats().DecreasePoints(combat::StatType::Health, 5);
        EXPECT_EQ(log.Count(engine::log::Level::Warning), 0u) << "a blow on the fallen updates no bar";
    }
    Enemies()[1]->Stats().DecreasePoints(combat::StatType::Health, 1000);
    // The last blow is not stored (the side is dead by then); every stored slot is full again.
    EXPECT_EQ(progress.service.EnemyUnitsHealthPointsModifiers(), (std::vector<float>{1}));

    Heroes()[0]->Stats().DecreasePoints(combat::StatType::Health, 1000);
    EXPECT_EQ(progress.service.PlayerUnitsHealthPointsModifiers(), (std::vector<float>{0}));
    EXPECT_TRUE(machine.autoSpin) << "the others still stand";
    Heroes()[1]->Stats().DecreasePoints(combat::StatType::Health, 1000);
    Heroes()[2]->Stats().DecreasePoints(combat::StatType::Health, 1000);
    // The last hero's death turns auto-spin off, and the saved list then holds a full entry for
    // each of the three heroes.
    EXPECT_FALSE(machine.autoSpin);
    EXPECT_EQ(progress.service.PlayerUnitsHealthPointsModifiers(), (std::vector<float>{1, 1, 1}));
    // rfind with position 0 is a starts-with test, so the time suffix does not matter. Three
    // matches mean one death per hero.
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("player die", 0) == 0; }), 3);
}

TEST_F(TeamEntries, RestoringThePlayerSideRevivesTheFallenWithTheirBars) {
    player->SpawnTeam({0, 0, 0});
    UnitView* fallen = Heroes()[1];
    fallen->Stats().DecreasePoints(combat::StatType::Health, 1000);
    ASSERT_FALSE(bars.ContainUnitProgressBar(fallen));
    bool done = false;
    // A coroutine lambda reaches its captures through the lambda object, so it is kept in a named
    // local that outlives the task.
    auto restore = [&]() -> engine::tasks::Task<void> {
        co_await player->RestoreTeam();
        done = true;
    };
    loop.Tasks().Run(restore());
    // No frame has been run since the task was started, so the bar has to return at the start of
    // the restoration and not at its end.
    EXPECT_TRUE(bars.ContainUnitProgressBar(fallen)) << "the revival brings its bar back";
    EXPECT_TRUE(loop.RunUntil([&] { return done; }, 600));
    EXPECT_FLOAT_EQ(Health(fallen), 100);
    EXPECT_EQ(player->CurrentUnitTeam()->ActiveUnits().size(), 3u);
    // The list reaches up to the fallen hero's index 1; the third hero was never hit and has no
    // entry.
    EXPECT_EQ(progress.service.PlayerUnitsHealthPointsModifiers(), (std::vector<float>{1, 1}));
}

// ---- The player's turn ----

TEST_F(TeamEntries, ATurnActsInGroupsByComboAndElementComboDelayApart) {
    // Draws go by team index. Heroes 0 and 2 share fire at combo 3 and act together, while hero 1
    // has water at combo 1 and forms the second group.
    machine.draws = {{combat::ElementType::Fire, 3}, {combat::ElementType::Water, 1}, {combat::ElementType::Fire, 3}};
    Fight();
    player->TrySpin();
    // The balance starts at 50 and the default price is 1; the energy is taken as soon as the spin
    // is accepted, before any time passes.
    EXPECT_EQ(currency.Energy(), 49);
    EXPECT_TRUE(player->IsImplement());
    EXPECT_EQ(tutorialParts, (std::vector<std::string>{"0:1"}));
    // 0.55 s is just past the 0.5 s spin and well before the second group, which is due at about
    // 0.9 s.
    Seconds(machine.spinSeconds + 0.05);
    EXPECT_EQ(Heroes()[0]->CurrentState(), UnitState::Ability);
    EXPECT_EQ(Heroes()[2]->CurrentState(), UnitState::Ability);
    EXPECT_EQ(Heroes()[1]->CurrentState(), UnitState::Idle) << "the water group waits its turn";
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"COMBO x3", "COMBO x3"}));
    EXPECT_FLOAT_EQ(numbers.View(0).fontSize, 42.0f);
    // This brings the clock to about 0.95 s, just past the start of the second group.
    Seconds(kComboDelay);
    EXPECT_EQ(Heroes()[1]->CurrentState(), UnitState::Ability);
    EXPECT_EQ(Shown().size(), 2u) << "a combo of 1 shows no text";

    ASSERT_TRUE(loop.RunUntil([&] { return !player->IsImplement(); }, 2000));
    std::vector<std::string> turn;
    for (const auto& e : events)
        if (e.rfind("player", 0) == 0) turn.push_back(e);
    // front() and back() need a non-empty list, and a full turn has at least its start and its
    // finish.
    ASSERT_GE(turn.size(), 2u);
    // Two groups, each followed by its pause, then the start (each of the three waits ends on a
    // frame, so up to a frame late); the finish once all have acted.
    ASSERT_EQ(turn.front().rfind("player start @", 0), 0u);
    // The prefix "player start @" is 14 characters long, so substr(14) is the time alone. The
    // expected time is 0.5 s plus two pauses of 0.4 s, 1300 ms, with four frames at 60 per second,
    // about 67 ms, allowed either way.
    EXPECT_NEAR(std::stod(turn.front().substr(14)), (machine.spinSeconds + 2 * kComboDelay) * 1000, 4 * 1000.0 / 60);
    EXPECT_EQ(turn.back().rfind("player finish", 0), 0u);
    // The order counts: the machine gets its team first, and it is deactivated before the reels
    // turn.
    EXPECT_EQ(machine.calls, (std::vector<std::string>{"Setup", "Deactivate", "JustSpin"}));
}

// A spin outside a wave, or during the side's own turn, costs nothing and starts nothing.
TEST_F(TeamEntries, EarlyAndBusySpinsAreFreeNoOps) {
    player->SpawnTeam({0, 0, 0});
    enemy->SpawnTeam({0, 0, 6});
    player->TrySpin();
    EXPECT_EQ(currency.Energy(), 50);
    EXPECT_FALSE(player->IsImplement());

    player->SetIsBattle(true);
    // The button's signal leads to the same spin as TrySpin and costs 1 here. Both ways are then
    // tried again during the running turn and must be refused.
    bus.Fire(SpinButtonSignal{});
    EXPECT_EQ(currency.Energy(), 49);
    player->TrySpin();
    bus.Fire(SpinButtonSignal{});
    EXPECT_EQ(currency.Energy(), 49);
    EXPECT_FALSE(player->TryImplementBattle()) << "its turn runs";
    EXPECT_EQ(std::count(machine.calls.begin(), machine.calls.end(), "JustSpin"), 1);
}

TEST_F(TeamEntries, WithoutEnoughEnergyTheLowEnergyScreenAndTheSignalAndTheMachineIsReset) {
    // Level and stage are moved off their starting values so that the signal's fields carry
    // something to compare. The level set as 2 is reported as 3.
    progress.service.SetLevel(2);
    progress.service.IncreaseStage(3);
    machine.price = 5;
    machine.autoSpin = true;
    currency.Set(CurrencyType::Energy, 4);
    Fight();
    EXPECT_TRUE(player->TryImplementBattle()) << "auto-spin tries to spin";
    EXPECT_EQ(currency.Energy(), 4);
    EXPECT_EQ(lowEnergyScreens, 1);
    ASSERT_EQ(analytics.size(), 1u);
    SpinAnalyticSignal expected;
    expected.noEnergy = true;
    expected.level = 3;
    expected.wave = progress.service.GetActualStageByLevel();
    EXPECT_EQ(analytics[0], expected);
    // Makes sure the stage really moved past the first wave; otherwise the comparison above would
    // say little about the wave field.
    EXPECT_GT(expected.wave, 1);
    EXPECT_FALSE(player->IsImplement());
    EXPECT_TRUE(tutorialParts.empty());
    // Neither Deactivate nor JustSpin appears, so the refusal comes before the machine is touched
    // for a spin. Auto-spin is switched off before the reset.
    EXPECT_EQ(machine.calls, (std::vector<std::string>{"Setup", "DisableAutoSpin", "Reset"}));
}

TEST_F(TeamEntries, TryImplementBattleReadiesTheMachineWithoutAutoSpin) {
    Fight();
    EXPECT_TRUE(player->TryImplementBattle());
    // Without auto-spin the turn only opens the machine and then waits for a spin, so no energy
    // has gone yet.
    EXPECT_EQ(machine.calls.back(), "Activate");
    EXPECT_EQ(currency.Energy(), 50);
}

// ---- Re-spawns ----

TEST_F(TeamEntries, ARosterChangeReSpawnsThePlayerWhereItStandsButACardDoesNot) {
    player->SpawnTeam({0, 0, 0});
    // The walk lasts 0.5 s and a full second is run, so the team has arrived at z 12 before the
    // signals are fired.
    auto walk = [&]() -> engine::tasks::Task<void> { co_await player->MoveTeam({0, 0, 12}, 0.5f); };
    loop.Tasks().Run(walk());
    Seconds(1);
    // Kept for comparing addresses; it must not be dereferenced after the roster signal, which
    // gives this team back.
    UnitTeam* before = player->CurrentUnitTeam();
    Signals::UnitDataUpdateSignal card;
    card.updateType = Signals::UnitDataUpdateSignal::UnitDataUpdateType::Card;
    bus.Fire(card);
    EXPECT_EQ(player->CurrentUnitTeam(), before);
    bus.Fire(Signals::ActiveUnitTeamChangedSignal{});
    EXPECT_EQ(heroes.removed, 1) << "the replaced team is given back";
    EXPECT_EQ(player->CurrentUnitTeam()->CurrentFormation()->Position(), (Vec3{0, 0, 12}));
    // The machine holds a plain pointer to its team, so it has to be set up again or it would keep
    // pointing at the replaced one.
    EXPECT_EQ(machine.team, player->CurrentUnitTeam());
}

TEST_F(TeamEntries, WavesAfterWavesLeaveTheWorldObjectCountFlat) {
    player->SpawnTeam({0, 0, 0});
    enemy->SpawnTeam({0, 0, 6});
    // Each count is taken after a frame has run, so removals that are completed during a frame do
    // not disturb it.
    loop.RunFrames(1);
    const std::size_t roots = world.ActiveScene().RootCount();
    for (int wave = 0; wave < 4; ++wave) {
        enemy->SpawnTeam({0, 0, 6.0f + wave});
        loop.RunFrames(1);
        EXPECT_EQ(world.ActiveScene().RootCount(), roots) << "wave " << wave;
    }
    // The first spawn asks for the saved team through CreateUnitTeam, which leaves four
    // NextUnitTeam calls for the four spawns in the loop.
    EXPECT_EQ(enemies.next, 4) << "each later wave draws a new team";
    EXPECT_EQ(enemies.removed, 4);
    enemy->DespawnTeam();
    EXPECT_EQ(enemy->CurrentUnitTeam(), nullptr);
    enemy->SpawnTeam({0, 0, 6});
    // One team from the first spawn, four from NextUnitTeam, which itself goes through
    // CreateUnitTeam, and one after the despawn make six.
    EXPECT_EQ(enemies.made, 6) << "after a despawn the saved team is made again";
}

// ---- The enemy's turn ----

TEST_F(TeamEntries, TheEnemyTurnGivesEachLivingEnemyARandomAbilityAtMultiplierOne) {
    Fight();
    Enemies()[1]->Stats().DecreasePoints(combat::StatType::Health, 1000);
    EXPECT_TRUE(enemy->TryImplementBattle());
    EXPECT_TRUE(enemy->IsImplement());
    EXPECT_FALSE(enemy->TryImplementBattle());
    EXPECT_NE(Enemies()[0]->Abilities().NextAbilityID(), combat::AbilityID::None);
    EXPECT_EQ(Enemies()[0]->Abilities().Multiplier(), 1.0f);
    ASSERT_TRUE(loop.RunUntil([&] { return !enemy->IsImplement(); }, 2000));
    std::vector<std::string> turn;
    for (const auto& e : events)
        if (e.find("start") != std::string::npos || e.find("finish") != std::string::npos) turn.push_back(e);
    ASSERT_EQ(turn.size(), 2u);
    // No frame has run before the turn, so the time is still 0: the enemy has no spin and no combo
    // pause to wait for before it starts.
    EXPECT_EQ(turn[0], "enemy start @0");
    EXPECT_EQ(turn[1].rfind("enemy finish", 0), 0u);
    // The health is summed because the test does not fix which hero gets hit; three untouched
    // heroes would give 300.
    EXPECT_LT(Health(Heroes()[0]) + Health(Heroes()[1]) + Health(Heroes()[2]), 300.0f);
}

// A walk forced to Idle for the turn: the enemy stands on its move point at once, and the walk
// it was on cannot end later and cut its ability short.
TEST_F(TeamEntries, AWalkingEnemyIsSnappedToItsMovePointBeforeItActs) {
    Fight();
    auto walk = [&]() -> engine::tasks::Task<void> { co_await enemy->MoveTeam({0, 0, 10}, 2.0f); };
    loop.Tasks().Run(walk());
    // A quarter of the 2 s walk, so the unit is still on its way, which the assertion on its state
    // confirms.
    Seconds(0.5);
    UnitView* slime = Enemies()[0];
    ASSERT_EQ(slime->CurrentState(), UnitState::Move);
    // Copied now, so the later checks compare with the goal of this walk even if MovePoint
    // changes.
    const Vec3 target = slime->MovePoint;
    EXPECT_TRUE(enemy->TryImplementBattle());
    EXPECT_EQ(slime->Transform().Position(), target);
    loop.RunFrames(1);
    EXPECT_EQ(slime->CurrentState(), UnitState::Ability);
    // By now about 2.5 s have passed since the walk began, beyond its planned end, so a walk still
    // running in the background would have shown itself.
    Seconds(2);
    EXPECT_EQ(slime->Transform().Position(), target);
}


// ---- Sounds ----

// Asked for sources, it hands none: what is played is counted by the sounds themselves.
struct SilentAudio final : game::services::IAudioService {
    std::vector<game::services::AudioSourceType> asked;
    engine::audio::AudioSource* GetSource(game::services::AudioSourceType type) override {
        asked.push_back(type);
        // The sounds have to accept a null source and still count what they were asked to play.
        return nullptr;
    }
    void ReleaseSource(engine::audio::AudioSource*) override {}
    void SetMusicLevel(float) override {}
    void SetSFXLevel(float) override {}
    float GetMusicLevel() const override { return 0; }
    float GetSfxLevel() const override { return 0; }
};

TEST_F(TeamEntries, TheBattleSoundsFollowSpinsHitsAndTheBeatenBossUntilDisposed) {
    using game::services::AudioSourceType;
    // Battle declares only the signals its entries use, so this one is added before the sounds are
    // built on the bus.
    bus.DeclareSignalOptional<Signals::BossDefeatedSignal>();
    SilentAudio audio;
    game::battle::BattleSounds sounds(audio, bus, *player, *enemy, nullptr);
    sounds.Initialize();
    sounds.Initialize();
    EXPECT_EQ(audio.asked.size(), 4u) << "one source per kind, however often it starts";

    // Three variants are fired and one counts: the plain signal does, while the refused spin and
    // the one that reports auto-spin being enabled do not.
    bus.Fire(SpinAnalyticSignal{});
    SpinAnalyticSignal refused;
    refused.noEnergy = true;
    bus.Fire(refused);
    SpinAnalyticSignal autoOn;
    autoOn.autoSpinEnabled = true;
    bus.Fire(autoOn);
    EXPECT_EQ(sounds.Played(AudioSourceType::ReelSpin), 1) << "only a spin that turns the reels";

    Fight();
    ASSERT_TRUE(enemy->TryImplementBattle());
    ASSERT_TRUE(loop.RunUntil([&] { return !enemy->IsImplement(); }, 2000));
    const int hits = sounds.Played(AudioSourceType::Hit);
    EXPECT_GE(hits, 1) << "the heroes were hit";

    bus.Fire(Signals::BossDefeatedSignal{3});
    EXPECT_EQ(sounds.Played(AudioSourceType::Victory), 1);

    // Both signals are fired again after this, and the totals must stay at 1. The counts remain
    // readable once the sounds are disposed.
    sounds.Dispose();
    bus.Fire(SpinAnalyticSignal{});
    bus.Fire(Signals::BossDefeatedSignal{4});
    EXPECT_EQ(sounds.Played(AudioSourceType::ReelSpin), 1);
    EXPECT_EQ(sounds.Played(AudioSourceType::Victory), 1);
}

}  // namespace
}  // namespace test_team
