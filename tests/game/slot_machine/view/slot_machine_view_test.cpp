/*
 * Runs the slot machine view on a real main loop whose frames are stepped by hand, so seconds of
 * spinning pass without waiting. The usual path is to fill the reels, call Spin, step frames until
 * the returned task completes and then read what each row shows. Reels must be filled before the
 * spin, since a row stops only on symbols it holds. The later tests check which spin button is
 * used and which kind of view the installer binds, and two plain suites cover effect planning and
 * the icon check without any view.
 */
#include "game/slot_machine/view/slot_machine_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/log/log.h"
#include "engine/loop/main_loop.h"
#include "engine/random/random.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "engine/di/container.h"
#include "engine/platform/platform.h"
#include "game/slot_machine/slot_machine_installer.h"
#include "game/slot_machine/slot_machine_signals.h"
#include "game/slot_machine/view/sm_combo_effects.h"
#include "game/slot_machine/view/sm_reel_content_check.h"
#include "../../ui/recording_main_menu_screen.h"

namespace game::slot_machine {
namespace {

using combat::ElementType;
using model::CurrencyType;

// A few symbols with icons of their own.
struct Symbols {
    // Must stay the first member: the initialisers below push into it while the struct is being
    // built. Each asset has its own allocation, so the pointers handed out stay valid when the
    // vector grows.
    std::vector<std::unique_ptr<SMActivityAsset>> owned;
    SMActivity fire = Ability("fire", ElementType::Fire);
    SMActivity water = Ability("water", ElementType::Water);
    SMActivity earth = Ability("earth", ElementType::Earth);
    SMActivity coin = Currency("coin", CurrencyType::Soft);
    SMActivity chest = Currency("chest", CurrencyType::Soft);
    SMActivity bolt = Currency("bolt", CurrencyType::Energy);
    SMActivity stranger = Ability("stranger", ElementType::Wind);  // on no reel

    // The icon path is derived from the name, so symbols with different names never share an icon.
    SMActivity Ability(const char* name, ElementType e) {
        auto s = std::make_unique<SMActivityAsset>();
        s->name = name;
        s->type = SMActivityType::Ability;
        s->elementType = e;
        s->icon = std::string("art/icons/") + name + ".svg";
        owned.push_back(std::move(s));
        return owned.back().get();
    }
    // Starts as an ability and is then switched to a currency, so it keeps the element Earth. Code
    // that groups symbols has to look at the type first, or a coin would be counted together with
    // earth.
    SMActivity Currency(const char* name, CurrencyType c) {
        SMActivity s = Ability(name, ElementType::Earth);
        auto* edit = owned.back().get();
        edit->type = SMActivityType::Currency;
        edit->currency = c;
        return s;
    }
    // Six different symbols, so each face covers a sixth of the strip and an index between 0 and 5
    // names exactly one symbol.
    ActivityList Reel() const { return {fire, water, earth, coin, chest, bolt}; }
};

// Fails the test on any draw: a reel that must not draw its start face.
class NoDraws final : public engine::random::IRandom {
public:
    float Range(float, float) override { throw std::logic_error("unexpected float draw"); }
    int Range(int, int) override { throw std::logic_error("unexpected integer draw"); }
};

// Hands out one integer and remembers the range it was asked for.
class OneDraw final : public engine::random::IRandom {
public:
    // The value is returned whatever range is asked for, so the test has to pick one that fits the
    // range it expects.
    explicit OneDraw(int value) : _value(value) {}
    float Range(float, float) override { throw std::logic_error("unexpected float draw"); }
    int Range(int min, int maxExclusive) override {
        asked.emplace_back(min, maxExclusive);
        return _value;
    }
    std::vector<std::pair<int, int>> asked;

private:
    int _value;
};

class SlotMachineViewTest : public ::testing::Test {
protected:
    // Runs before each test body, so a view is always built on a bus where BetChangeSignal is
    // already declared.
    SlotMachineViewTest() { bus.DeclareSignalOptional<signals::BetChangeSignal>(); }

    // The random source is only for looks, such as the face a reel starts on; the result of a spin
    // is passed to Spin by the test. Tests edit config before calling this.
    std::unique_ptr<SlotMachineView> MakeView(std::unique_ptr<engine::random::IRandom> cosmetic,
                                              ui::IMainMenuScreen* menu = nullptr, bool overrideSpin = false) {
        return std::make_unique<SlotMachineView>(world, tweens, loop.Tasks(), bus, config, std::move(cosmetic),
                                                 nullptr, menu, overrideSpin);
    }
    // Runs frames of `step` seconds until the task is done; false if it is not within `limit`.
    bool RunUntilDone(const engine::tasks::Task<void>& task, double step = 0.05, double limit = 30) {
        // The limit is in simulated seconds. Completion is checked before each frame, so a
        // finished task costs no extra frame, and once more after the loop to catch a task that
        // ended in the last one.
        for (double t = 0; t < limit; t += step) {
            if (task.IsCompleted()) return true;
            loop.Frame(step);
        }
        return task.IsCompleted();
    }

    // The tween runner is built on the loop and so comes after it. Views are locals of the tests
    // and are destroyed before the loop, world and bus they refer to.
    engine::loop::MainLoop loop;
    engine::ui::TweenRunner tweens{loop};
    engine::scene::World world;
    engine::signals::SignalBus bus;
    SMViewConfig config;  // 2 s, 0.2 s between starts, 0.5 s more per row, 3 turns
    Symbols symbols;
};

TEST_F(SlotMachineViewTest, ReelsStartOneStepLaterEachAndTurnLongerPerRow) {
    auto view = MakeView(std::make_unique<engine::random::SeededRandom>(1));
    for (int r = 0; r < 3; ++r) view->SetRowActivities(r, symbols.Reel());
    const double start = loop.Tasks().GameTime();
    auto spin = view->Spin({symbols.fire, symbols.water, symbols.earth});
    // The wait grows with the row: row 1 starts 0.2 s after row 0, and row 2 starts 0.4 s after
    // row 1, which gives 0.6 and not 0.4.
    const double starts[] = {0, 0.2, 0.6};
    const float durations[] = {2, 2.5f, 3};
    ASSERT_TRUE(RunUntilDone(spin, 0.01));
    for (int r = 0; r < 3; ++r) {
        // Frames are 0.01 s long, so a start may be late by up to one frame; 0.011 allows for that
        // and a little rounding.
        EXPECT_NEAR(view->Row(r).LastSpinStart() - start, starts[r], 0.011) << "row " << r;
        EXPECT_FLOAT_EQ(view->Row(r).Duration(), durations[r]) << "row " << r;
        EXPECT_EQ(view->Row(r).Cycles(), 3);
        // The counter begins at 1 and drops by the number of turns with each spin, so one spin of
        // three turns leaves it at -2.
        EXPECT_EQ(view->Row(r).CurrentSpinCycle(), 1 - 3);
    }
    // The last reel stops at 0.6 + 3 s, and the spin ends with it.
    EXPECT_NEAR(loop.Tasks().GameTime() - start, 3.6, 0.03);
}

TEST_F(SlotMachineViewTest, EverySpinStopsOnTheDrawnSymbolsWholeFace) {
    // Short times keep a thousand spins quick. They also don't divide evenly by the 0.07 s frames,
    // so a reel's end falls inside a frame and the row must still settle exactly on its face.
    config.spinDuration = 0.3f;
    config.spinStartDelay = 0.05f;
    config.spinEndDelay = 0.1f;
    auto view = MakeView(std::make_unique<engine::random::SeededRandom>(3));
    const ActivityList reel = symbols.Reel();
    for (int r = 0; r < 3; ++r) view->SetRowActivities(r, reel);
    // A source separate from the view's own, with a fixed seed, so a failing spin number can be
    // reproduced.
    engine::random::SeededRandom draws(12345);
    for (int spinIndex = 0; spinIndex < 1000; ++spinIndex) {
        ActivityList combination;
        for (int r = 0; r < 3; ++r) combination.push_back(reel[static_cast<std::size_t>(draws.Range(0, 6))]);
        auto spin = view->Spin(combination);
        ASSERT_TRUE(RunUntilDone(spin, 0.07)) << "spin " << spinIndex;
        for (int r = 0; r < 3; ++r) {
            const SMRowView& row = view->Row(r);
            ASSERT_EQ(row.ShownActivity(), combination[static_cast<std::size_t>(r)]) << "spin " << spinIndex;
            // Wrapped gives the position as a part of one full turn; times six faces it must be a
            // whole number. A stop at a third of the turn gives 2, while 2.5 would mean resting
            // between two symbols. The tolerance covers float error built up over 3000 turns.
            const float faces = row.Strip().Wrapped() * 6;
            ASSERT_NEAR(faces, std::round(faces), 1e-3) << "spin " << spinIndex << " row " << r;
        }
    }
    EXPECT_EQ(view->Row(0).CurrentSpinCycle(), 1 - 3 * 1000);
}

TEST_F(SlotMachineViewTest, StartFaceIsRandomButNeverTheFirst) {
    auto draw = std::make_unique<OneDraw>(4);
    // Taken before the pointer is moved into the view. The object itself doesn't move, so the
    // reference holds as long as the view does.
    OneDraw& seen = *draw;
    auto view = MakeView(std::move(draw));
    view->SetRowActivities(0, symbols.Reel());
    ASSERT_EQ(seen.asked.size(), 1u);
    // The upper end is exclusive, so the last face is left out as well as the first: faces 1 to 4
    // of 0 to 5 are possible.
    EXPECT_EQ(seen.asked[0], std::make_pair(1, 5));  // [1, 6 - 1)
    EXPECT_EQ(view->Row(0).ShownFace(), 4);
    EXPECT_EQ(view->Row(0).ShownActivity(), symbols.chest);
}

TEST_F(SlotMachineViewTest, ShortReelsStartOnTheFirstFaceAndUnknownSymbolsStopOnAWholeFace) {
    engine::log::Capture log;
    // With two symbols the range from 1 to n - 1 would be empty, and with one or none it would be
    // reversed. Such reels must take the first face without drawing, and NoDraws throws if they
    // try.
    auto view = MakeView(std::make_unique<NoDraws>());
    const ActivityList two{symbols.fire, symbols.water};
    const ActivityList one{symbols.coin};
    view->SetRowActivities(0, two);
    view->SetRowActivities(1, one);
    view->SetRowActivities(2, {});
    EXPECT_EQ(view->Row(0).ShownActivity(), symbols.fire);
    EXPECT_EQ(view->Row(1).ShownActivity(), symbols.coin);
    EXPECT_EQ(view->Row(2).ShownActivity(), nullptr);
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "fewer than 3"));

    auto spin = view->Spin({symbols.water, symbols.stranger, symbols.fire});
    ASSERT_TRUE(RunUntilDone(spin));
    EXPECT_EQ(view->Row(0).ShownActivity(), symbols.water);
    EXPECT_EQ(view->Row(1).ShownActivity(), symbols.coin);  // its first face, not between two
    EXPECT_NEAR(view->Row(1).Strip().Wrapped(), 0.0f, 1e-5f);
    // The row still reports the symbol it was asked for, although it shows the coin.
    // CurrentActivity and ShownActivity agree only when the symbol is on the reel.
    EXPECT_EQ(view->Row(1).CurrentActivity(), symbols.stranger);
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "Symbol 'stranger' is on no item of reel 1"));
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "Symbol 'fire' is on no item of reel 2"));
}

// The reel goes from six faces to four between spins, so the second stop has to be worked out from
// the new count. A combination with one symbol is enough, as only row 0 exists.
TEST_F(SlotMachineViewTest, RefilledReelsAndANewSpinReuseTheRows) {
    auto view = MakeView(std::make_unique<engine::random::SeededRandom>(5));
    view->SetRowActivities(0, symbols.Reel());
    auto first = view->Spin({symbols.bolt});
    ASSERT_TRUE(RunUntilDone(first));
    const ActivityList other{symbols.earth, symbols.coin, symbols.water, symbols.fire};
    view->SetRowActivities(0, other);
    EXPECT_EQ(view->Row(0).Items(), other);
    EXPECT_EQ(view->Row(0).Root().GetComponentInChildren<engine::render::Image>(true) != nullptr, true);
    auto second = view->Spin({symbols.water});
    ASSERT_TRUE(RunUntilDone(second));
    EXPECT_EQ(view->Row(0).ShownActivity(), symbols.water);
    // Filling row 0 twice must not create a second row.
    EXPECT_EQ(view->RowCount(), 1);
}

TEST_F(SlotMachineViewTest, AViewDestroyedMidSpinLeavesNothingRunning) {
    // Before the last reel starts, while all three turn, and during the effects.
    for (double after : {0.5, 1.0, 3.7}) {
        auto view = MakeView(std::make_unique<engine::random::SeededRandom>(5));
        for (int r = 0; r < 3; ++r) view->SetRowActivities(r, symbols.Reel());
        auto spin = view->Spin({symbols.fire, symbols.fire, symbols.fire});
        loop.RunSeconds(after);
        view.reset();
        // Gives anything left over time to run against the destroyed rows. The task must also
        // complete, or code awaiting the spin would wait forever.
        loop.RunSeconds(5);
        EXPECT_TRUE(spin.IsCompleted()) << after;
        EXPECT_EQ(tweens.ActiveCount(), 0u) << after;
    }
}

TEST_F(SlotMachineViewTest, EffectsPlayOnTheReelsOfTheirGroup) {
    auto view = MakeView(std::make_unique<engine::random::SeededRandom>(5));
    for (int r = 0; r < 3; ++r) view->SetRowActivities(r, symbols.Reel());
    auto spin = view->Spin({symbols.coin, symbols.fire, symbols.coin});
    ASSERT_TRUE(RunUntilDone(spin));
    ASSERT_EQ(view->LastEffects().size(), 1u);
    EXPECT_EQ(view->LastEffects()[0].symbol, symbols.coin);
    EXPECT_TRUE(view->LastEffects()[0].maximum);
    EXPECT_TRUE(view->LastEffects()[0].row);
    // The search includes inactive objects, so a hidden glow is found and then judged by its
    // active flag. A row where no glow was ever created counts as not glowing.
    auto glowOn = [&](int r) {
        auto* effects = &view->Row(r).EffectContainer();
        auto* glow = effects->GetComponentInChildren<engine::render::Image>(true);
        return glow && glow->GameObject().ActiveSelf();
    };
    EXPECT_TRUE(glowOn(0));
    EXPECT_FALSE(glowOn(1));
    EXPECT_TRUE(glowOn(2));
    loop.RunSeconds(2);  // the flashes fade out and hide again
    EXPECT_FALSE(glowOn(0));
    EXPECT_FALSE(glowOn(2));
}

TEST_F(SlotMachineViewTest, OverridingTheSpinButtonTakesTheMainMenusSpinButton) {
    // The machine's button on the menu button's own object, or on a hidden child over it (as the
    // shipped dice has it); a battle that ended during auto-spin left it greyed.
    for (bool onChild : {false, true}) {
        test_ui::RecordingMainMenuScreen menu;
        auto& menuObject = world.CreateObject("MenuSpin");
        SMEnableAutoSpinButton* menuSpin = nullptr;
        if (onChild) {
            auto& dice = menuObject.CreateChild("Dice");
            menuSpin = &dice.AddComponent<SMEnableAutoSpinButton>();
            // The child is switched off before the view is built, so the view has to search
            // inactive children too. The menu itself knows only the plain button on the parent.
            dice.SetActive(false);
            menu.SetMenuButton(ui::MainMenuButtonType::SpinButton, &menuObject.AddComponent<ui::Button>());
        } else {
            menuSpin = &menuObject.AddComponent<SMEnableAutoSpinButton>();
            menu.SetMenuButton(ui::MainMenuButtonType::SpinButton, menuSpin);
        }
        // Puts the button in the greyed state on purpose; the check for Activated below then
        // proves that building the view enables it again.
        menuSpin->Deactivated();
        auto view = MakeView(std::make_unique<engine::random::SeededRandom>(1), &menu, true);
        EXPECT_EQ(view->SpinButton(), menuSpin) << onChild;
        EXPECT_EQ(view->EnableAutoSpinButton(), menuSpin) << onChild;
        EXPECT_EQ(menuSpin->State(), ui::ButtonState::Activated) << onChild;
        ASSERT_NE(view->BetButton(), nullptr);
        ASSERT_NE(view->DisableAutoSpinButton(), nullptr);
        EXPECT_FALSE(view->DisableAutoSpinButton()->GameObject().ActiveSelf());
        // The panel still creates its own button in this mode and only hides it, so the lookup
        // must include inactive objects.
        auto* ownSpin = view->Root().GetComponentInChildren<SMEnableAutoSpinButton>(true);
        ASSERT_NE(ownSpin, nullptr);
        EXPECT_FALSE(ownSpin->GameObject().ActiveSelf()) << "the panel's own SPIN is hidden";
    }
    // Without a menu and without the override, the view falls back to its own button, which must
    // be visible.
    auto own = MakeView(std::make_unique<engine::random::SeededRandom>(1));
    ASSERT_NE(own->SpinButton(), nullptr);
    EXPECT_TRUE(own->SpinButton()->GameObject().ActiveSelf());
    own->SetEnergyReceivedTimerText("FULL");
    EXPECT_EQ(own->EnergyReceivedTimerText(), "FULL");
}

// No bet signal has been fired at this point, so the text has to come from the view itself when it
// is built.
TEST_F(SlotMachineViewTest, TheBetButtonShowsTheOpeningBetUntilTheFirstChange) {
    auto view = MakeView(std::make_unique<engine::random::SeededRandom>(1));
    ASSERT_NE(view->BetButton(), nullptr);
    EXPECT_EQ(view->BetButton()->Text(), "BET X1");
}

TEST_F(SlotMachineViewTest, TheInstallerDrawsTheReelsOnlyWhereAScreenIsReported) {
    // Only a drawn machine hands its spin to the menu's button: headless runs have no pointer.
    struct Case { const char* name; bool device; int screenWidth; bool overrideSpin; bool drawn; bool menuSpins; };
    // A drawn view needs a device with a screen width above 0. The menu's button is taken over
    // only when the view is drawn and the override is set, so the last two rows keep the override
    // on and still expect false.
    const Case cases[] = {
        {"a window's screen", true, 540, false, true, false},
        {"a window's screen, the menu's spin", true, 540, true, true, true},
        {"headless: no screen", true, 0, false, false, false},
        {"headless, the menu's spin set", true, 0, true, false, false},
        {"no device facts at all", false, 0, true, false, false},
    };
    for (const Case& c : cases) {
        engine::platform::DeviceInfo device;
        device.screenWidth = c.screenWidth;
        test_ui::RecordingMainMenuScreen menu;
        auto& menuSpin = world.CreateObject("MenuSpin").AddComponent<SMEnableAutoSpinButton>();
        menu.SetMenuButton(ui::MainMenuButtonType::SpinButton, &menuSpin);
        // A copy, so the override of one case doesn't reach the next or the fixture's config.
        SMViewConfig viewConfig = config;
        viewConfig.overrideSpinButton = c.overrideSpin;
        // Declared after the device, menu and config it is given, so it is destroyed before them
        // at the end of each pass.
        engine::di::Container container("Battle");
        container.BindInstance(world);
        container.BindInstance(loop);
        container.BindInstance(bus);
        container.BindInstance(viewConfig);
        container.BindInstance(tweens);
        container.BindInstance<ui::IMainMenuScreen>(menu);
        // Left unbound in the last case: the installer has to cope with a container that holds no
        // device facts and choose the headless view.
        if (c.device) container.BindInstance(device);
        SlotMachineInstaller::Install(container);
        auto& view = container.Resolve<ISlotMachineView>();
        EXPECT_EQ(dynamic_cast<SlotMachineView*>(&view) != nullptr, c.drawn) << c.name;
        EXPECT_EQ(dynamic_cast<HeadlessSlotMachineView*>(&view) != nullptr, !c.drawn) << c.name;
        EXPECT_EQ(view.SpinButton() == &menuSpin, c.menuSpins) << c.name;
        // The headless view must offer a spin button as well, so callers needn't ask which kind
        // they were given.
        ASSERT_NE(view.SpinButton(), nullptr) << c.name;
    }
}

// A pair is enough for the row effect in any group. The maximum effect needs only two for soft
// currency but three for an element, and a pair of energy symbols doesn't reach it.
TEST(PlanComboEffects, GroupsByElementOrCurrencyAndAppliesTheThresholds) {
    Symbols s;
    struct Case {
        const char* name;
        ActivityList combination;
        // expected plays: symbol, count, maximum, row
        std::vector<SMComboEffectPlay> plays;
    };
    // Coin and chest differ as symbols but are both soft, so they form one group of 2, reported
    // under the coin because it comes first. In the case with two coins and two earths the earth
    // count is 2, not 4, although these coins carry the element Earth as well.
    const Case cases[] = {
        {"two soft coins: maximum and row", {s.coin, s.fire, s.chest}, {{s.coin, 2, true, true}}},
        {"two of one element: row only", {s.fire, s.coin, s.fire}, {{s.fire, 2, false, true}}},
        {"three of one element: both", {s.water, s.water, s.water}, {{s.water, 3, true, true}}},
        {"two energy: row only", {s.bolt, s.bolt, s.earth}, {{s.bolt, 2, false, true}}},
        {"all different: nothing", {s.fire, s.water, s.coin}, {}},
        {"abilities before currencies", {s.coin, s.earth, s.coin, s.earth}, {{s.earth, 2, false, true}, {s.coin, 2, true, true}}},
        {"one soft: nothing", {s.coin}, {}},
    };
    for (const Case& c : cases) {
        const auto plays = PlanComboEffects(c.combination, ComboType::Combo2, ComboType::Combo3);
        // Stops the test if the sizes differ, since the loop below indexes both lists by the same
        // position.
        ASSERT_EQ(plays.size(), c.plays.size()) << c.name;
        for (std::size_t i = 0; i < plays.size(); ++i) {
            EXPECT_EQ(plays[i].symbol, c.plays[i].symbol) << c.name;
            EXPECT_EQ(plays[i].count, c.plays[i].count) << c.name;
            EXPECT_EQ(plays[i].maximum, c.plays[i].maximum) << c.name;
            EXPECT_EQ(plays[i].row, c.plays[i].row) << c.name;
        }
    }
}

// A problem is reported for each symbol that repeats an icon, not for each pair: three symbols
// sharing one icon give two problems.
TEST(CheckReelIcons, NamesEverySymbolThatRepeatsAnEarlierIcon) {
    SymbolLibrary library;
    auto add = [&](const char* name, const char* icon) {
        auto s = std::make_shared<SMActivityAsset>();
        s->name = name;
        s->icon = icon;
        library.Add(s);
    };
    add("coin", "art/icons/currency_soft.svg");
    add("fire", "art/icons/element_fire.svg");
    EXPECT_TRUE(CheckReelIcons(library).empty());
    // Added after the coin yet treated as the icon's first user, so the order of adding has no
    // influence on who gets reported.
    add("chest", "art/icons/currency_soft.svg");
    add("gold", "art/icons/currency_soft.svg");
    const auto problems = CheckReelIcons(library);
    ASSERT_EQ(problems.size(), 2u);
    // In name order: chest comes first and owns the icon; coin and gold repeat it.
    EXPECT_NE(std::string(problems[0].what()).find("slot/symbols/coin.json: /icon"), std::string::npos)
        << problems[0].what();
    EXPECT_NE(std::string(problems[0].what()).find("symbol \"chest\""), std::string::npos);
    EXPECT_NE(std::string(problems[1].what()).find("slot/symbols/gold.json: /icon"), std::string::npos);
}

}  // namespace
}  // namespace game::slot_machine
