/*
 * Runs the slot machine service through its buttons, keys, signals, spins and refill label, with a
 * headless view and no real clock. Most tests build a Machine: its constructor lets the test
 * change the configuration, binds the parts and installs the service in a container. From there a
 * pointer event, a key or a balance change goes in, and the results are read from the fired
 * string, the view's rows and texts, or the energy balance. Time passes only when a test runs loop
 * frames, so holds, reels and refill timers all advance together. Tests that click call Initialize
 * first, and a spin that should set units also needs Setup with a team.
 */
#include "game/slot_machine/slot_machine_service.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/input/input_action.h"
#include "engine/input/input_keys.h"
#include "engine/log/log.h"
#include "engine/loop/loop_wall_clock.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/common/timer.h"
#include "game/slot_machine/headless_slot_machine_view.h"
#include "game/slot_machine/slot_machine_installer.h"
#include "game/slot_machine/slot_machine_signals.h"
#include "../ui/recording_main_menu_screen.h"
#include "slot_machine_fixture.h"

namespace {

using namespace test_slot;
using game::signals::BetChangeSignal;
using game::signals::SpinAnalyticSignal;
using game::signals::SpinButtonSignal;
using game::ui::ButtonState;
using game::ui::MainMenuButtonType;
using test_ui::RecordingMainMenuScreen;

// Where the loop's wall clock starts, in Unix milliseconds. Due times are worked out from that
// clock, so the label texts do not depend on when the tests run.
constexpr std::int64_t kStart = 1'780'000'000'000;

// The rewards service as the label sees it: at most one waiting energy refill.
class FakeRewards final : public game::economy::IRewardsService {
public:
    // This pointer is what keeps a refill timer alive on behalf of the rewards. A test resets it
    // to let the timer vanish, or replaces it to offer the service another one.
    std::shared_ptr<game::common::ITimer> refill;
    mutable int lookups = 0;
    std::shared_ptr<game::common::ITimer> GetTimer(const game::model::Reward&) const override { return nullptr; }
    // Only this exact id finds the refill. A service asking under another id would get null, and
    // the label tests would see no countdown.
    std::shared_ptr<game::common::ITimer> GetTimer(std::string_view id) const override {
        ++lookups;
        return id == "Deferred Currency Reward: Energy" ? refill : nullptr;
    }
};

// The slot machine as the battle scene's container makes it, over the small economy (full
// energy 50, a refill of 5), a headless view (reels end 3.6 s after a spin starts) and a main
// menu stand-in. Everything the machine fires is written down in order.
struct Machine {
    // Declaration order matters from here on: the configuration is built from the symbols, the
    // clock from the economy's loop, and the timer factory from both clock and loop. The container
    // comes after everything bound into it.
    Symbols s;
    SlotMachineConfig config = MakeConfig(s);
    SMViewConfig viewConfig;
    Economy economy;
    engine::scene::World world;
    RecordingMainMenuScreen menu;
    engine::random::SeededRandom random{11};
    FakeRewards rewards;
    engine::loop::LoopWallClock clock{economy.loop, kStart};
    game::common::TimerFactory timers{clock, economy.loop};
    std::string fired;
    std::vector<SpinAnalyticSignal> analytics;
    // Holding the connections keeps the listeners attached. They capture this Machine, so they
    // must not outlive it.
    std::vector<engine::signals::Connection> listening;
    engine::input::InputActions actions;
    engine::input::InputKeys keys;
    std::unique_ptr<engine::di::Container> container;
    SlotMachineService* service = nullptr;

    // The hook runs after the signals are declared and the test's listeners connected, but before
    // Build. A test that needs another bet block, price or symbol list changes it here, before the
    // service exists.
    explicit Machine(const std::function<void(Machine&)>& before = {}) {
        world.Connect(economy.loop);
        auto& bus = economy.bus;
        bus.DeclareSignalOptional<SpinButtonSignal>();
        bus.DeclareSignalOptional<SpinAnalyticSignal>();
        bus.DeclareSignalOptional<BetChangeSignal>();
        listening.push_back(bus.Connect<SpinButtonSignal>([this](const SpinButtonSignal&) { Note("spin"); }));
        listening.push_back(bus.Connect<SpinAnalyticSignal>([this](const SpinAnalyticSignal& a) {
            analytics.push_back(a);
            // A plain spin click sets neither auto-spin flag, so the three texts tell a click,
            // switching on and switching off apart.
            Note(a.autoSpinEnabled ? "analytic(on)" : a.autoSpinDisabled ? "analytic(off)" : "analytic");
        }));
        listening.push_back(
            bus.Connect<BetChangeSignal>([this](const BetChangeSignal& b) { Note("bet" + std::to_string(b.bet)); }));
        if (before) before(*this);
        Build();
    }
    void Build() {
        container = std::make_unique<engine::di::Container>("Battle");
        auto& c = *container;
        c.BindInstance(config);
        c.BindInstance(viewConfig);
        c.BindInstance(world);
        c.BindInstance(economy.loop);
        c.BindInstance(economy.bus);
        c.BindInstance(*economy.progress);
        c.BindInstance(economy.tables.service);
        c.Bind<game::economy::ICurrencyService>().FromInstance(*economy.currency);
        c.Bind<game::ui::IMainMenuScreen>().FromInstance(menu);
        c.Bind<engine::random::IRandom>().FromInstance(random);
        c.Bind<game::economy::IRewardsService>().FromInstance(rewards);
        c.BindInstance(actions);
        c.BindInstance(keys);
        SlotMachineInstaller::Install(c);
        c.Start();
        service = &c.Resolve<SlotMachineService>();
    }
    // The container goes first, so the service and the view are torn down while the bus, world,
    // loop and menu they were given still exist. The listeners follow, since they write into this
    // object.
    ~Machine() {
        container.reset();
        listening.clear();
    }
    // Notes are joined by single spaces, so one string comparison checks what fired, how often and
    // in which order.
    void Note(const std::string& what) { fired += (fired.empty() ? "" : " ") + what; }
    // The cast is unchecked: it holds as long as the installer binds the headless view under the
    // interface. Call it only while the container exists.
    HeadlessSlotMachineView& View() { return static_cast<HeadlessSlotMachineView&>(container->Resolve<ISlotMachineView>()); }
    // At the default step ten frames make one second. Tests that need to land exactly on a second
    // pass 0.25, which has no rounding error in binary.
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) economy.loop.Frame(dt);
    }
    // Goes through the currency service rather than a field, so a changed balance reaches the slot
    // machine the way it does in play.
    void SetEnergy(std::int32_t value) { economy.currency->Set(CurrencyType::Energy, value); }
};

// Leaves the pointer down: the hold goes on counting through later frames until Release.
void Press(game::ui::Button& b) {
    engine::ui::PointerEvent e;
    b.OnPointerDown(e);
}
void Release(game::ui::Button& b) {
    engine::ui::PointerEvent e;
    b.OnPointerUp(e);
}
// Sends the click event alone, without the down and up before it, so no hold is started.
void Click(game::ui::Button& b) {
    engine::ui::PointerEvent e;
    b.OnPointerClick(e);
}

// ---- The bet ----

struct BetCase {
    const char* name;
    std::vector<SpinMultiplier> block;
    std::int32_t maximum;
    // The balance when the list of affordable bets is first worked out. The next field is the
    // balance at the time of the clicks, and a difference between the two shows when that list is
    // kept and when it is renewed.
    std::int32_t energyAtInitialize;
    std::int32_t energyBeforeClicks;
    int clicks;
    // The expected notes, one for each click; a click that stays on the first level still reports
    // bet1.
    const char* bets;
};

// GoogleTest finds this by its name and prints the case's name in failure messages instead of raw
// bytes.
void PrintTo(const BetCase& c, std::ostream* os) { *os << c.name; }

class BetWalk : public ::testing::TestWithParam<BetCase> {};

TEST_P(BetWalk, GoesUpWhileAffordableAndFallsBackToTheFirstLevel) {
    const BetCase& c = GetParam();
    Machine m([&](Machine& m) {
        m.config.spinMultiplierBlock = c.block;
        m.config.spinMaxMultiplier = c.maximum;
    });
    m.SetEnergy(c.energyAtInitialize);
    m.service->Initialize();
    m.SetEnergy(c.energyBeforeClicks);
    // Drops whatever was noted during initialization, so the string holds the clicks' bets alone.
    m.fired.clear();
    engine::log::Capture log;
    for (int i = 0; i < c.clicks; ++i) Click(*m.View().BetButton());
    EXPECT_EQ(m.fired, c.bets);
    EXPECT_EQ(m.View().BetButton()->Text(), "BET X" + std::to_string(m.service->CurrentMultiplier()));
}

// Each pair is a bet and the energy that must be exceeded to use it: at 20 the bet 2 is open (20 >
// 10) but 5 is not (20 < 50); at 60 all three are.
const std::vector<SpinMultiplier> kOneTwoFive{{1, 0}, {2, 10}, {5, 50}};

// At 20 energy the list is 1 and 2, so clicks alternate bet2, bet1. A fall to 5 keeps that list
// and still gives bet2, while a rise to 60 renews it and gives bet2, bet5, bet1. At 0 it shrinks
// to the first level, and each click reports bet1. A balance of exactly 10 does not open bet 2.
INSTANTIATE_TEST_SUITE_P(
    Table, BetWalk,
    ::testing::Values(BetCase{"FiveIsNotAffordableAtTwenty", kOneTwoFive, 5, 20, 20, 4, "bet2 bet1 bet2 bet1"},
                      BetCase{"AnExactThresholdIsNotEnough", kOneTwoFive, 5, 10, 10, 2, "bet1 bet1"},
                      BetCase{"AFallenBalanceKeepsTheList", kOneTwoFive, 5, 20, 5, 2, "bet2 bet1"},
                      BetCase{"ARisenBalanceWorksItOutAgain", kOneTwoFive, 5, 20, 60, 3, "bet2 bet5 bet1"},
                      BetCase{"AnEmptyBalanceWorksItOutAgain", kOneTwoFive, 5, 20, 0, 2, "bet1 bet1"},
                      // Past the end of the block: logged, and back to the first level.
                      BetCase{"ABlockShortOfTheMaximum", {{1, 0}, {2, 10}}, 5, 20, 20, 3, "bet2 bet1 bet2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SlotMachineService, ABlockShortOfTheMaximumIsLoggedAndAnEmptyOneChangesNothing) {
    {
        Machine m([](Machine& m) { m.config.spinMultiplierBlock = {{1, 0}, {2, 10}}; });
        m.service->Initialize();
        engine::log::Capture log;
        // The first call moves to bet 2, the last entry. The second steps past the end although
        // the maximum of 5 is not reached, so it logs the error and the counter returns to 0.
        m.service->Bet_Handler();
        m.service->Bet_Handler();
        EXPECT_TRUE(log.Contains(engine::log::Level::Error, "past the end of the bet block"));
        EXPECT_EQ(m.service->MultiplierCounter(), 0);
    }
    // With no levels at all there is nothing to step to: the handler logs and returns without
    // throwing, and the bet stays 1.
    Machine m([](Machine& m) { m.config.spinMultiplierBlock.clear(); });
    m.service->Initialize();
    engine::log::Capture log;
    EXPECT_NO_THROW(m.service->Bet_Handler());
    EXPECT_EQ(m.service->CurrentMultiplier(), 1);
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "The bet block is empty"));
}

// The default 50 energy exceeds the threshold of 10 for bet 2, so one step takes the bet from 1 to
// 2 and the price from 5 * 1 to 5 * 2.
TEST(SlotMachineService, ThePriceIsTheEnergyPerSpinTimesTheBet) {
    Machine m([](Machine& m) { m.config.spinEnergyPrice = 5; });
    m.service->Initialize();
    EXPECT_EQ(m.service->ResultRollPrice(), 5);
    m.service->Bet_Handler();
    EXPECT_EQ(m.service->CurrentMultiplier(), 2);
    EXPECT_EQ(m.service->ResultRollPrice(), 10);
}

// ---- Spin and auto-spin ----

TEST(SlotMachineService, ASpinClickReportsTheLevelAndWaveThenAsksForASpin) {
    Machine m;
    m.economy.progress->SetLevel(2);
    m.service->Initialize();
    Click(*m.View().SpinButton());
    EXPECT_EQ(m.fired, "analytic spin");
    SpinAnalyticSignal expected;
    // The progress counts levels from 0 and the signal from 1, so level 2 is reported as 3.
    expected.level = 3;
    expected.wave = m.economy.progress->GetActualStageByLevel();
    EXPECT_EQ(m.analytics, std::vector<SpinAnalyticSignal>{expected});
}

TEST(SlotMachineService, AutoSpinOnFiresAnalyticsAndOneSpinAndOffOnlyAnalytics) {
    Machine m;
    m.economy.progress->SetLevel(1);
    m.service->Initialize();
    auto& autoSpin = *m.View().EnableAutoSpinButton();
    // Two different sprites, so that the test can see which look the button has taken.
    autoSpin.spinActiveTextSprite = "art/ui/spin_active.svg";
    autoSpin.spinDeactiveTextSprite = "art/ui/spin_stop.svg";
    auto& stop = *m.View().DisableAutoSpinButton();
    EXPECT_FALSE(stop.GameObject().ActiveSelf()) << "the stop button shows only while auto-spin is on";

    Press(autoSpin);
    m.Frames(5);  // 0.5 s: not yet a hold
    EXPECT_EQ(m.fired, "");
    // Now 0.7 s in all, past the 0.6 s hold set in the configuration. Auto-spin starts while the
    // button is still down, without waiting for the release.
    m.Frames(2);
    EXPECT_EQ(m.fired, "analytic(on) spin");
    EXPECT_TRUE(m.service->IsAutoSpin());
    EXPECT_EQ(autoSpin.State(), ButtonState::Deactived);
    EXPECT_EQ(autoSpin.CurrentSprite(), "art/ui/spin_stop.svg") << "held long enough: the stop look";
    EXPECT_TRUE(stop.GameObject().ActiveSelf());
    Release(autoSpin);

    m.fired.clear();
    // The stop button acts on pointer down; no release or click is sent before the checks.
    Press(stop);
    EXPECT_EQ(m.fired, "analytic(off)");
    EXPECT_FALSE(m.service->IsAutoSpin());
    EXPECT_EQ(autoSpin.State(), ButtonState::Activated);
    EXPECT_EQ(autoSpin.CurrentSprite(), "art/ui/spin_active.svg");
    EXPECT_FALSE(stop.GameObject().ActiveSelf());
    const SpinAnalyticSignal& off = m.analytics.back();
    EXPECT_EQ(off.level, 2);
    // The stop report carries both forms of the level: the number counted from 1 and the completed
    // ones, here 2 and 1.
    EXPECT_EQ(off.levesCompleted, 1);
    EXPECT_EQ(off.wave, m.economy.progress->GetActualStageByLevel());
    EXPECT_EQ(off.wavesCompleted, m.economy.progress->Stage());
}

TEST(SlotMachineService, AShortPressOfTheSpinButtonIsAClickNotAutoSpin) {
    Machine m;
    m.service->Initialize();
    auto& autoSpin = *m.View().EnableAutoSpinButton();
    Press(autoSpin);
    m.Frames(3);
    Release(autoSpin);
    Click(autoSpin);
    // A full second after a 0.3 s press: had the release not ended the hold, auto-spin would have
    // started by now.
    m.Frames(10);
    EXPECT_EQ(m.fired, "analytic spin");
    EXPECT_FALSE(m.service->IsAutoSpin());
}

// ---- Keys: Space/Enter and Escape go through the buttons the mouse uses ----

struct KeyCase {
    const char* name;
    bool autoSpin;            // on before the key
    bool spinDeactivated;     // the spin button greyed
    bool spinHidden;          // the spin button not on show
    engine::input::InputAction action;
    bool taken;               // the machine kept the key from later listeners
    const char* fired;
    bool autoSpinAfter;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class MachineKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MachineKeys, ActAsTheMouseWouldOnTheSameButtons) {
    const KeyCase& c = GetParam();
    Machine m;
    m.service->Initialize();
    // Switching auto-spin on fires signals of its own, which is why the notes are cleared only
    // after the whole state is set up.
    if (c.autoSpin) m.service->EnableAutoSpin();
    if (c.spinDeactivated) m.View().SpinButton()->Deactivated();
    if (c.spinHidden) m.View().SpinButton()->SetActive(false);
    m.fired.clear();
    EXPECT_EQ(m.actions.Dispatch(c.action), c.taken);
    m.Frames(10);  // a key has no hold: a second later auto-spin is still as it was
    EXPECT_EQ(m.fired, c.fired);
    EXPECT_EQ(m.service->IsAutoSpin(), c.autoSpinAfter);
}

using engine::input::InputAction;
// Being taken and having an effect are separate. A greyed spin button takes the key but fires
// nothing, so no later listener acts on it either; a hidden one leaves the key to others. Back is
// taken only while auto-spin is on, so otherwise it stays free for other listeners.
INSTANTIATE_TEST_SUITE_P(
    Table, MachineKeys,
    ::testing::Values(KeyCase{"SpinClicksTheSpinButton", false, false, false, InputAction::Spin, true, "analytic spin", false},
                      KeyCase{"ADeactivatedSpinButtonRefusesTheKey", false, true, false, InputAction::Spin, true, "", false},
                      KeyCase{"AHiddenSpinButtonLeavesTheKeyToOthers", false, false, true, InputAction::Spin, false, "",
                              false},
                      KeyCase{"BackStopsAutoSpin", true, false, false, InputAction::Back, true, "analytic(off)", false},
                      KeyCase{"BackWithoutAutoSpinIsLeftToOthers", false, false, false, InputAction::Back, false, "",
                              false},
                      KeyCase{"FocusMovesAreNotTheMachines", false, false, false, InputAction::FocusNext, false, "",
                              false}),
    [](const auto& info) { return std::string(info.param.name); });

// B changes the bet the way a click on the bet button does, and is refused where that click is.
TEST(SlotMachineService, BPressesTheBetButton) {
    // Two machines get the same balance, one the key and the other a click. Comparing them avoids
    // fixing a bet here: the key must do whatever the click does.
    Machine m;
    m.service->Initialize();
    m.SetEnergy(500);
    m.fired.clear();
    Machine clicked;
    clicked.service->Initialize();
    clicked.SetEnergy(500);
    clicked.fired.clear();
    EXPECT_TRUE(m.keys.Dispatch({engine::input::Key::B}));
    Click(*clicked.View().BetButton());
    EXPECT_FALSE(m.fired.empty());
    EXPECT_EQ(m.fired, clicked.fired);
    EXPECT_EQ(m.View().BetButton()->Text(), clicked.View().BetButton()->Text());
    // A hidden bet button leaves B untaken, as the hidden spin button does with its key.
    m.View().BetButton()->SetActive(false);
    EXPECT_FALSE(m.keys.Dispatch({engine::input::Key::B}));
    EXPECT_FALSE(m.keys.Dispatch({engine::input::Key::N}));
}

TEST(SlotMachineService, TheKeysLetGoWhenTheMachineGoes) {
    Machine m;
    // Initialize is not called here: the listener is already there once the container has started.
    // The machine accounts for exactly one of those counted.
    const std::size_t listening = m.actions.Count();
    EXPECT_GE(listening, 1u);
    // Destroys the service, so m.service dangles from here on and only the Machine's own members
    // may be used.
    m.container.reset();
    EXPECT_EQ(m.actions.Count(), listening - 1);
    EXPECT_FALSE(m.actions.Dispatch(engine::input::InputAction::Spin));
}

TEST(SlotMachineService, ReadyAndBusyReachTheBetButtonAndEveryMenuButtonButTheBattleTab) {
    Machine m;
    m.service->Initialize();
    using Record = RecordingMainMenuScreen::Record;
    using Call = RecordingMainMenuScreen::Call;
    // The buttons left out of each call, not the ones it affects: the battle tab keeps its state
    // while the machine is busy.
    const std::vector<MainMenuButtonType> battle{MainMenuButtonType::BattleTab};
    m.service->Activate();  // already active: nothing
    m.service->Deactivate();
    m.service->Deactivate();
    EXPECT_FALSE(m.service->IsActive());
    EXPECT_EQ(m.View().BetButton()->State(), ButtonState::Deactived);
    // Greyed separately, to show that Reset brings the spin button back as well as the bet button.
    m.View().SpinButton()->Deactivated();
    m.service->Reset();
    EXPECT_FALSE(m.service->IsActive()) << "Reset leaves the ready flag alone";
    EXPECT_EQ(m.View().BetButton()->State(), ButtonState::Activated);
    EXPECT_EQ(m.View().SpinButton()->State(), ButtonState::Activated);
    m.service->Activate();
    // Six calls on the service leave three records: activating while active and deactivating twice
    // reach the menu no further, while Reset always passes on. The last Activate counts because
    // Reset left the flag off.
    EXPECT_EQ(m.menu.Calls(),
              (std::vector<Record>{{Call::Deactivated, battle}, {Call::Reset, battle}, {Call::Activated, battle}}));
}

TEST(SlotMachineService, TheButtonsAreWiredOnceHoweverOftenABattleStarts) {
    Machine m;
    m.service->Initialize();
    // If the second call connected the buttons again, the one click below would note "analytic
    // spin" twice.
    m.service->Initialize();
    Click(*m.View().SpinButton());
    EXPECT_EQ(m.fired, "analytic spin");
}

TEST(SlotMachineService, OverridingTheSpinButtonTakesTheMainMenusSpinButton) {
    engine::scene::World world;
    engine::tasks::Scheduler scheduler;
    engine::signals::SignalBus bus;
    SMViewConfig viewConfig;
    bus.DeclareSignalOptional<BetChangeSignal>();
    RecordingMainMenuScreen menu;
    auto& menuSpin = world.CreateObject("MenuSpin").AddComponent<SMEnableAutoSpinButton>();
    menu.SetMenuButton(MainMenuButtonType::SpinButton, &menuSpin);
    // Built directly, since the last argument asks for the menu's button in place of the view's
    // own. The menu's object is an auto-spin button, so both accessors return the same one.
    HeadlessSlotMachineView view(world, scheduler, bus, viewConfig, &menu, true);
    EXPECT_EQ(view.SpinButton(), &menuSpin);
    EXPECT_EQ(view.EnableAutoSpinButton(), &menuSpin);
    engine::log::Capture log;
    RecordingMainMenuScreen empty;
    // With a menu that has no spin button the view is still constructed; it warns and returns
    // null, so callers must expect a null spin button under the override.
    HeadlessSlotMachineView without(world, scheduler, bus, viewConfig, &empty, true);
    EXPECT_EQ(without.SpinButton(), nullptr);
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "no spin button"));
}

// ---- One spin ----

TEST(SlotMachineService, ASpinEndsWhenTheLastReelStopsThenSetsTheUnitsAndPays) {
    Machine m;
    FakeTeam team;
    auto& unit = team.Add("mage", {{AbilityID::ActiveAbility1, ElementType::Fire}});
    m.service->Initialize();
    m.service->Setup(team);
    ASSERT_EQ(m.View().Rows().size(), 3u);
    EXPECT_EQ(m.View().Rows()[2].duration, 3.0);
    // A marker the unit has no ability for. While it is still there the spin has not touched the
    // unit; once it is gone, the unit was set.
    unit.Entry().SetNextAbility(AbilityID::PassiveAbility2);
    auto spin = m.service->JustSpin();
    m.Frames(35);  // 3.5 s: the last reel (0.6 s start, 3 s turn) still turns
    EXPECT_FALSE(spin.IsCompleted());
    EXPECT_EQ(unit.Entry().NextAbilityID(), AbilityID::PassiveAbility2);
    // 3.7 s in all, just past the end at 0.6 + 3 = 3.6 s.
    m.Frames(2);
    ASSERT_TRUE(spin.IsCompleted());
    EXPECT_NO_THROW(spin.GetResult());
    EXPECT_NE(unit.Entry().NextAbilityID(), AbilityID::PassiveAbility2);
    for (const auto& row : m.View().Rows()) {
        ASSERT_NE(row.currentActivity, nullptr);
        EXPECT_GE(row.stopIndex, 0) << "every drawn symbol is on its reel";
    }
}

TEST(SlotMachineService, ASpinThatCannotSetTheUnitsRefundsItsPriceAndNoUnitActs) {
    // Earth is the only ability symbol left while the unit's listed ability is Fire, so the spin
    // cannot set this team.
    Machine m([](Machine& m) { m.config.abilitiesActivities = {m.s.earth}; });
    FakeTeam team;
    auto& unit = team.Add("mage", {{AbilityID::ActiveAbility1, ElementType::Fire}});
    m.service->Initialize();
    m.service->Setup(team);
    m.service->Bet_Handler();  // bet 2: the price is 2
    // JustSpin does not charge: whoever asks for the spin pays first. The test pays the 2 energy
    // by hand so that the refund can be seen on the balance.
    m.economy.currency->TryReduce(CurrencyType::Energy, m.service->ResultRollPrice());
    const auto energy = m.economy.currency->Energy();
    // An ability left from before. It must be cleared to None, or the unit would act on an earlier
    // choice after a failed spin.
    unit.Entry().SetNextAbility(AbilityID::ActiveAbility1);
    engine::log::Capture log;
    auto spin = m.service->JustSpin();
    m.Frames(40);
    ASSERT_TRUE(spin.IsCompleted());
    EXPECT_NO_THROW(spin.GetResult());
    EXPECT_EQ(m.economy.currency->Energy(), energy + 2);
    EXPECT_EQ(unit.Entry().NextAbilityID(), AbilityID::None);
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "its 2 energy are refunded"));
}

TEST(SlotMachineService, ASpinBeforeAnyTeamIsRefundedToo) {
    Machine m;
    m.service->Initialize();
    engine::log::Capture log;
    auto spin = m.service->JustSpin();
    // Completed without a single frame: with no team the reels are not waited for. The price was
    // never paid here, so the refund of 1 shows as 50 + 1 = 51.
    EXPECT_TRUE(spin.IsCompleted());
    EXPECT_EQ(m.economy.currency->Energy(), 51);
}

TEST(SlotMachineService, EachSetupMakesAFreshControllerForTheNewTeam) {
    Machine m;
    FakeTeam fire, water;
    fire.Add("a", {{AbilityID::ActiveAbility1, ElementType::Fire}});
    water.Add("b", {{AbilityID::ActiveAbility1, ElementType::Water}});
    m.service->Setup(fire);
    EXPECT_EQ(m.View().Rows()[0].items.front(), m.s.fire);
    m.service->Setup(water);
    EXPECT_EQ(m.View().Rows()[0].items.front(), m.s.water);
    // One unit symbol plus the coin and the chest. Symbols kept from the first team would make it
    // four.
    EXPECT_EQ(m.View().Rows()[0].items.size(), 3u);
}

// ---- The refill label ----

class RefillLabel : public ::testing::Test {
protected:
    // Energy below full, and a refill due in `left` from now.
    void Due(Machine& m, std::chrono::milliseconds left) {
        // The order matters: the timer is offered and started first, and the balance changes last,
        // because that change is what makes the service look for a refill.
        auto timer = m.timers.Create(m.clock.NowUnixMs() + left.count());
        m.rewards.refill = timer;
        timer->Start();
        m.SetEnergy(40);
    }
    std::string Text(Machine& m) { return m.View().EnergyReceivedTimerText(); }
};

TEST_F(RefillLabel, ShowsTheRefillAndTheMinutesAndSecondsWithoutTheHours) {
    using namespace std::chrono;
    Machine m;
    Due(m, hours(1) + minutes(2) + seconds(8));
    // 1:02:08 less one second is 1:02:07, and the label drops the hour.
    m.Frames(4, 0.25);  // the first tick, a second later
    EXPECT_EQ(Text(m), "5 SPIN IN 02:07");
    m.Frames(4, 0.25);
    EXPECT_EQ(Text(m), "5 SPIN IN 02:06");
}

TEST(RefillText, FormatsMinutesAndSecondsAndNothingBelowZero) {
    using namespace std::chrono;
    // Parts of a second are cut off, so 999 ms reads 00:00. Whole hours vanish, so 25 h and 1 s
    // reads 00:01, and a time already past is held at zero.
    EXPECT_EQ(SlotMachineService::RefillText(5, minutes(9) + seconds(41)), "5 SPIN IN 09:41");
    EXPECT_EQ(SlotMachineService::RefillText(5, milliseconds(999)), "5 SPIN IN 00:00");
    EXPECT_EQ(SlotMachineService::RefillText(5, hours(25) + seconds(1)), "5 SPIN IN 00:01");
    EXPECT_EQ(SlotMachineService::RefillText(5, milliseconds(-3000)), "5 SPIN IN 00:00");
}

TEST_F(RefillLabel, FullEnergyShowsFullAndLaterTicksOfTheOldTimerLeaveIt) {
    using namespace std::chrono;
    Machine m;
    Due(m, minutes(5));
    m.Frames(20);
    EXPECT_EQ(Text(m), "5 SPIN IN 04:58");
    // The timer still runs and the rewards still hold it, so only the service's own detaching
    // keeps the later ticks from overwriting FULL.
    m.SetEnergy(50);
    EXPECT_EQ(Text(m), "FULL");
    m.Frames(50);
    EXPECT_EQ(Text(m), "FULL");
}

TEST_F(RefillLabel, ADroppedTimerIsLetGoAndItsOwnerGoingFirstIsSafe) {
    using namespace std::chrono;
    {
        Machine m;
        Due(m, minutes(5));
        m.Frames(20);
        m.rewards.refill.reset();  // the reward was claimed: nothing owns the timer any more
        m.Frames(30);
        // The service does not keep the timer alive, so its accessor turns null once the owner
        // lets go. With no more ticks the label stays at its last text.
        EXPECT_EQ(m.service->EnergyReceivedTimer(), nullptr);
        EXPECT_EQ(Text(m), "5 SPIN IN 04:58");
    }
    // The service goes while the timer ticks on: its ticks reach nothing of it.
    Machine m;
    Due(m, minutes(5));
    // A second owner, so the timer outlasts the service and its callback list can be checked
    // afterwards.
    auto timer = m.rewards.refill;
    m.Frames(20);
    m.container.reset();
    EXPECT_NO_FATAL_FAILURE(m.Frames(30));
    EXPECT_EQ(timer->OnTimerTickCallback().Count(), 0u);
}

TEST_F(RefillLabel, ANewRefillReplacesTheOldOneAndAPastOneIsNotFollowed) {
    using namespace std::chrono;
    Machine m;
    Due(m, minutes(5));
    auto first = m.rewards.refill;
    m.Frames(15);
    Due(m, minutes(10));
    // The balance was already 40 before the second Due, so a different value makes sure that a
    // change reaches the service and it picks up the new timer.
    m.SetEnergy(39);
    EXPECT_FALSE(first->IsActivated()) << "the timer it followed before is stopped";
    m.Frames(4, 0.25);
    EXPECT_EQ(Text(m), "5 SPIN IN 09:59");
    // Due a second ago. The service must not attach to it, so its tick list stays empty.
    auto past = m.timers.Create(m.clock.NowUnixMs() - 1000);
    m.rewards.refill = past;
    m.SetEnergy(38);
    EXPECT_EQ(past->OnTimerTickCallback().Count(), 0u);
}

TEST_F(RefillLabel, AFinishedTimerIsDetached) {
    using namespace std::chrono;
    Machine m;
    Due(m, seconds(3));
    // Keeps the finished timer alive to prove that both callbacks were removed, not merely that
    // the timer is gone.
    auto timer = m.rewards.refill;
    m.Frames(50);
    EXPECT_EQ(timer->OnTimerTickCallback().Count(), 0u);
    EXPECT_EQ(timer->OnTimerFinishCallback().Count(), 0u);
}

}  // namespace

namespace {

TEST(SlotMachineService, AfterDisposalNeitherButtonsNorBalancesReachIt) {
    Machine m;
    m.service->Initialize();
    m.service->Dispose();
    // The buttons belong to the view and still exist after disposal; what must be gone is the
    // service's connection to them.
    Click(*m.View().BetButton());
    Click(*m.View().SpinButton());
    Press(*m.View().DisableAutoSpinButton());
    m.SetEnergy(50);
    EXPECT_EQ(m.fired, "");
    EXPECT_EQ(m.View().EnergyReceivedTimerText(), "") << "a balance change after disposal reaches nothing";
}

TEST(SMBetButton, ShowsEachNewBetOnlyWhileShown) {
    Machine m;
    auto& bet = *m.View().BetButton();
    // Fired straight on the bus, without the service: the button itself listens for the bet.
    m.economy.bus.Fire(BetChangeSignal{3});
    EXPECT_EQ(bet.Text(), "BET X3");
    bet.SetActive(false);
    m.economy.bus.Fire(BetChangeSignal{5});
    EXPECT_EQ(bet.Text(), "BET X3");
    // Showing the button again does not recover the 5 it missed; it takes up the next signal, here
    // 2.
    bet.SetActive(true);
    m.economy.bus.Fire(BetChangeSignal{2});
    EXPECT_EQ(bet.Text(), "BET X2");
}

struct ReelCase {
    // The end delay is extra turning time per reel, not a pause after the spin: with 2 and 0.5 the
    // reels turn 2, 2.5 and 3 s.
    float startDelay, duration, endDelay;
    std::vector<double> starts, durations;
    double end;
};

// The gap before each reel grows by one start delay: 0.2 gives starts at 0, 0.2 and 0.2 + 0.4 =
// 0.6. The spin ends with the latest stop, 0.6 + 3 = 3.6 in the first case and 0.3 + 4 = 4.3 in
// the third.
TEST(SMViewConfig, ReelStartsAddUpAndEachReelTurnsLonger) {
    for (const ReelCase& c : {ReelCase{0.2f, 2, 0.5f, {0, 0.2, 0.6}, {2, 2.5, 3}, 3.6},
                              ReelCase{0, 1, 0, {0, 0, 0}, {1, 1, 1}, 1},
                              // a long first reel is the last to stop
                              ReelCase{0.1f, 4, 0, {0, 0.1, 0.3}, {4, 4, 4}, 4.3}}) {
        SMViewConfig v;
        v.spinStartDelay = c.startDelay;
        v.spinDuration = c.duration;
        v.spinEndDelay = c.endDelay;
        for (int i = 0; i < 3; ++i) {
            // Compared with a tolerance because the delays are floats, and 0.2f is not exactly
            // 0.2.
            EXPECT_NEAR(v.RowStart(i), c.starts[i], 1e-6);
            EXPECT_NEAR(v.RowDuration(i), c.durations[i], 1e-6);
        }
        EXPECT_NEAR(v.SpinEnd(3), c.end, 1e-6);
    }
}

}  // namespace

namespace {

TEST(SlotMachineService, TheFactoryMakesSeparatedRowsWhenJointRowsAreOff) {
    Machine m([](Machine& m) { m.config.useJointRows = false; });
    FakeTeam team;
    team.Add("a", {{AbilityID::ActiveAbility1, ElementType::Fire}});
    team.Add("b", {{AbilityID::ActiveAbility1, ElementType::Water}});
    team.Add("c", {{AbilityID::ActiveAbility1, ElementType::Wind}});
    m.service->Setup(team);
    ASSERT_EQ(m.View().Rows().size(), 3u);
    // Each row carries its own unit's symbol first and then the shared currency symbols, so row 0
    // has fire and row 2 has wind.
    EXPECT_EQ(m.View().Rows()[0].items, (ActivityList{m.s.fire, m.s.coin, m.s.chest}));
    EXPECT_EQ(m.View().Rows()[2].items, (ActivityList{m.s.wind, m.s.coin, m.s.chest}));
    auto spin = m.service->JustSpin();
    m.Frames(40);
    ASSERT_TRUE(spin.IsCompleted());
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& row = m.View().Rows()[i];
        // A negative index would mean the drawn symbol is not on that row's reel, for example
        // water drawn for the fire row.
        EXPECT_GE(row.stopIndex, 0) << "row " << i << " stops on one of its own symbols";
    }
}

}  // namespace
