// The shipped character window and ability window on a stack navigator, over small fakes of the
// roster, the balances, the preview and the tutorials, with the small balance tables.
#include "game/ui/character_info/character_info_modal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../balance/balance_fixture.h"
#include "character_info_fakes.h"
#include "engine/data/document.h"
#include "engine/input/input_keys.h"
#include "engine/random/random.h"
#include "engine/render/image.h"
#include "engine/render/raw_image.h"
#include "engine/render/text_label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/ui/character_info/character_abilities_handler.h"
#include "game/ui/character_info/character_ability_info_modal.h"
#include "game/ui/character_info/character_info_components.h"
#include "game/ui/character_info/character_info_handler.h"
#include "game/ui/character_info/character_info_modal_command_factory.h"
#include "game/ui/character_info/character_stats_handler.h"
#include "game/ui/character_info/navigator_character_info_opener.h"
#include "game/ui/preview/preview_components.h"
#include "game/ui/screen_change_signal.h"
#include "libs/navigation/navigator_installer.h"
#include "libs/navigation/screen_commands.h"
#include "libs/navigation/stack_navigator.h"

namespace {

using game::combat::AbilityID;
using game::model::ClassType;
using game::model::CurrencyType;
using game::ui::CharacterInfoModal;
using quillfern::navigation::StackNavigator;
using test_info::UnitDataPtr;

// Level and tier are the stored, zero-based values, while the window prints one more: Unit("Hero",
// 3) reads "Level 4". The unit is shared, so the tests can compare pointers to tell which
// character is shown, even when two have the same id.
UnitDataPtr Unit(const std::string& id, int level = 0, int tier = 0, int cards = 0) {
    return std::make_shared<game::model::UnitData>(id, level, tier, cards);
}

// Builds the window's whole surroundings anew for each test: component registry, signal bus,
// container, templates and navigator. A test fills roster.all, calls Open, presses buttons through
// Click, then reads the result back from four places: texts and visibility by path in the window,
// the units and balances themselves, the call logs of the fakes, and the signals collected in
// shown and info.
class CharacterInfoTest : public ::testing::Test {
protected:
    CharacterInfoTest() {
        // The template reader and the box pool both work over this registry, so the component
        // names go in before the first templates.Load further down.
        registry.Register<engine::ui::RectTransform>("RectTransform");
        registry.Register<engine::ui::Canvas>("Canvas");
        registry.Register<engine::ui::CanvasGroup>("CanvasGroup");
        registry.Register<engine::render::Image>("Image");
        registry.Register<engine::render::TextLabel>("Text");
        registry.Register<engine::render::RawImage>("RawImage");
        game::ui::RegisterPreviewComponents(registry);
        registry.Register<game::ui::Button>();
        game::ui::RegisterCharacterInfoComponents(registry);
        // A roster change can come when no window is open to hear it, as in the test that closes
        // the window and then levels a unit, so this signal is declared to allow having no
        // subscriber.
        bus.DeclareSignal<Signals::UnitDataUpdateSignal>({engine::signals::MissingSubscriber::Allowed});
        bus.DeclareSignalOptional<Signals::ScreenChangeSignal>();
        bus.DeclareSignalOptional<Signals::AnalyticSignals::CharacterInfoSignal>();
        // Both subscriptions only record. The size of shown tells how often a character was drawn,
        // and the order of info tells which press came first.
        bus.Subscribe<Signals::ScreenChangeSignal>([this](const Signals::ScreenChangeSignal& s) { shown.push_back(s); });
        bus.Subscribe<Signals::AnalyticSignals::CharacterInfoSignal>(
            [this](const Signals::AnalyticSignals::CharacterInfoSignal& s) { info.push_back(s); });

        // The last number of an ability is the stored tier that unlocks it, so at stored tier 1
        // Quake and Iron Skin are open and Judgement is not. The description box prints it plus
        // one: Iron Skin, with 1, reads "Available in TIER 2".
        definitions.units["Hero"] = {"Hero", ClassType::Paladin,
                                     {test_info::Ability(AbilityID::ActiveAbility1, "Shield Bash", 0),
                                      test_info::Ability(AbilityID::ActiveAbility2, "Quake", 1),
                                      test_info::Ability(AbilityID::ActiveAbility3, "Judgement", 2)},
                                     {test_info::Ability(AbilityID::PassiveAbility1, "Iron Skin", 1)},
                                     test_info::Ability(AbilityID::BaseAttack, "Slash", 0)};
        definitions.units["Mage"] = {"Mage", ClassType::Magician,
                                     {test_info::Ability(AbilityID::ActiveAbility1, "Fireball", 0)},
                                     {},
                                     test_info::Ability(AbilityID::BaseAttack, "Zap", 0)};
        // The order matters to the header test, which takes the Magician's entry away by popping
        // the last one.
        classIcons.icons = {{ClassType::Paladin, "art/icons/ability_defence.svg"},
                            {ClassType::Magician, "art/icons/weapon_tome.svg"}};

        main.BindInstance(world);
        main.BindInstance(registry);
        // The type argument is the interface under which the object is bound, so the window's code
        // gets the fakes without knowing their classes.
        main.BindInstance<engine::random::IGuidSource>(guids);
        main.BindInstance(bus);
        main.BindInstance<game::economy::ICurrencyService>(currencies);
        main.BindInstance<game::economy::IPlayerTeamService>(roster);
        main.BindInstance<game::ui::ITutorialManager>(tutorial);
        main.BindInstance<game::ui::IPreviewService>(preview);
        main.BindInstance<game::ui::ICharacterDefinitions>(definitions);
        main.BindInstance<game::combat::IViewSpawner>(boxes);
        // Bound as the fixture's own object, not as a snapshot: the header test edits classIcons
        // after this point and expects the window to see the change.
        main.BindInstance(classIcons);
        main.BindInstance(tables.service);
        main.BindInstance(tweens);
        main.BindInstance(keys);
        // The window's commands and the navigator are both added to the container before Start,
        // and the navigator is resolved only after it.
        game::ui::BindCharacterInfoModalCommands(main);
        quillfern::navigation::StackNavigatorSettings settings;
        // Two templates are needed because pressing an ability slot opens the second window on top
        // of the first.
        for (const char* reference :
             {"templates/character_info/character_info_modal.json", "templates/character_info/ability_info_modal.json"})
            settings.screenTemplates.templates.push_back(templates.Load(reference));
        quillfern::navigation::InstallStackNavigator(main, "", world.CreateObject("Screens").Transform(), settings);
        main.Start();
        // Stays null until here. The destructor pops through this pointer, so it is set only once
        // the navigator is ready to use.
        navigator = &main.Resolve<StackNavigator>();
    }

    // Screens still shown close before their containers go.
    ~CharacterInfoTest() override {
        while (navigator && navigator->Current()) navigator->Pop();
    }

    // Goes through the window's own entry point, so opening runs as it would in the game. The
    // window is pooled: after a close, the next Open can return the very same object.
    CharacterInfoModal& Open(const UnitDataPtr& unit) { return CharacterInfoModal::Open(*navigator, unit); }
    // Calls the button's handler directly, with no hit test. A hidden, greyed or covered button
    // therefore still gets the press, and ignoring it is up to the code under test. ASSERT_NE
    // leaves only this function, so after a null button the calling test goes on with the failure
    // recorded.
    static void Click(game::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        engine::ui::PointerEvent event;
        button->OnPointerClick(event);
    }
    // Gives null when the path leads nowhere, so callers check the result before using it or know
    // that the path is there.
    template <class T>
    static T* At(CharacterInfoModal& modal, const char* path) {
        auto* found = modal.GameObject().Transform().Find(path);
        return found ? found->GameObject().template GetComponent<T>() : nullptr;
    }
    // A missing label comes back as a text that holds its path, so the failed comparison names the
    // path instead of crashing. The text is read whether or not the label is visible, which lets a
    // test read the tier tab while the level tab is open.
    static std::string TextAt(CharacterInfoModal& modal, const char* path) {
        auto* text = At<engine::render::TextLabel>(modal, path);
        return text ? text->Text() : "<missing " + std::string(path) + ">";
    }
    // Takes the parents into account: a label that is active itself but lies in a hidden tab
    // counts as not shown. The arrow checks use ActiveSelf instead, which looks at the button
    // alone. A path that is not found also gives false.
    static bool ShownAt(CharacterInfoModal& modal, const char* path) {
        auto* found = modal.GameObject().Transform().Find(path);
        return found && found->GameObject().ActiveInHierarchy();
    }
    game::ui::CharacterStatsHandler& Stats(CharacterInfoModal& modal) {
        return *modal.FindScreenComponent<game::ui::CharacterStatsHandler>();
    }

    // Members are built from top to bottom and destroyed in reverse. The bus comes before the
    // roster that takes it, the registry before the template reader, and world, registry and
    // templates before the box pool. The container comes after the objects bound to it, so it is
    // gone before any of them. Keep this order when adding a member.
    engine::signals::SignalBus bus;
    engine::scene::ComponentRegistry registry;
    engine::scene::TemplateReader templates{REELBOUND_DATA_DIR, registry};
    engine::random::GuidSource guids{3};
    engine::scene::World world;
    engine::ui::TweenRunner tweens;
    engine::input::InputKeys keys;
    // The prices and gains the tests count on come from these tables: 10 and then 20 soft for the
    // first two levels, 2 and then 5 cards for the first two tiers, and five tier rows in all.
    test_balance::BalanceTables tables{test_balance::kTablesFixtures / "small"};
    test_info::FakeRoster roster{bus};
    test_info::FakeCurrencies currencies;
    test_info::FakeTutorial tutorial;
    test_info::FakePreview preview;
    test_info::FakeDefinitions definitions;
    test_info::FakeBoxPool boxes{world, registry, templates};
    game::ui::UnitClassIconsConfig classIcons;
    engine::di::Container main{"Main"};
    // A plain pointer into the container, which owns the navigator.
    StackNavigator* navigator = nullptr;
    std::vector<Signals::ScreenChangeSignal> shown;
    std::vector<Signals::AnalyticSignals::CharacterInfoSignal> info;
};

// The previous arrow shows when the index is above 0, the next arrow when it is below size - 1.
// With three characters, index 2 is the last, so only previous remains; a roster of one shows
// neither.
TEST_F(CharacterInfoTest, TheArrowsFollowThePlaceOfTheCharacterInTheSortedRoster) {
    struct Case {
        int rosterSize;
        int shownIndex;
        bool previous;
        bool next;
    };
    for (const Case& c : {Case{3, 0, false, true}, Case{3, 2, true, false}, Case{3, 1, true, true}, Case{1, 0, false, false}}) {
        SCOPED_TRACE(std::to_string(c.rosterSize) + " characters, showing " + std::to_string(c.shownIndex));
        roster.all.clear();
        // Ids alternate, so a roster of three has a "Hero" both first and last. The case that
        // shows index 2 therefore passes only if the place is found from the unit itself; a search
        // by id would stop at index 0 and show the wrong arrows.
        for (int i = 0; i < c.rosterSize; ++i) roster.all.push_back(Unit(i % 2 ? "Mage" : "Hero"));
        auto& modal = Open(roster.all[static_cast<std::size_t>(c.shownIndex)]);
        EXPECT_EQ(modal.PreviousCharacterButton()->GameObject().ActiveSelf(), c.previous);
        EXPECT_EQ(modal.NextCharacterButton()->GameObject().ActiveSelf(), c.next);
        // Closes the window so that the next case opens it on an empty stack with its own roster.
        navigator->Pop();
    }
}

TEST_F(CharacterInfoTest, WithTwoCharactersTheNextArrowMovesToTheSecondAndLeavesOnlyThePreviousArrow) {
    roster.all = {Unit("Hero", 3), Unit("Mage", 1)};
    auto& modal = Open(roster.all[0]);
    // Opening draws the character exactly once; a second draw would show up here as a second
    // signal.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].characterShow);
    EXPECT_EQ(shown[0].unitData, roster.all[0]);
    // The whole log is compared, so the order counts too: first the switch to the character zone,
    // then the character placed in it.
    EXPECT_EQ(preview.calls, (std::vector<std::string>{"character zone", "preview Hero"}));

    Click(modal.NextCharacterButton());
    // Pointer comparison: the window has to hold the roster's own unit, not an equal one.
    EXPECT_EQ(modal.ActiveUnitInPreview(), roster.all[1]);
    EXPECT_TRUE(modal.PreviousCharacterButton()->GameObject().ActiveSelf());
    EXPECT_FALSE(modal.NextCharacterButton()->GameObject().ActiveSelf());
    EXPECT_EQ(TextAt(modal, "Panel/Header/Name"), "Mage");
    EXPECT_EQ(TextAt(modal, "Panel/Header/Level"), "Level 2");
    EXPECT_EQ(preview.calls.back(), "preview Mage");

    Click(modal.NextCharacterButton());  // hidden, and nothing after the last anyway
    EXPECT_EQ(modal.ActiveUnitInPreview(), roster.all[1]);
    Click(modal.PreviousCharacterButton());
    EXPECT_EQ(modal.ActiveUnitInPreview(), roster.all[0]);
}

TEST_F(CharacterInfoTest, OpeningAndClosingSwitchThePreviewAndAReopenedWindowStepsOnce) {
    // Three characters are needed for the last check. Had the first opening left its button
    // listener behind, one press would step twice, from index 0 to 2; with only two characters the
    // second step would have nowhere to go and stay unseen.
    roster.all = {Unit("Hero"), Unit("Mage"), Unit("Hero")};
    auto& modal = Open(roster.all[0]);
    Click(modal.ExitButton());
    EXPECT_EQ(navigator->Current(), nullptr);
    EXPECT_EQ(preview.calls.back(), "team zone");
    // The tutorial is hidden both when the window opens and when it closes, so no pointer is left
    // over a window that is gone.
    EXPECT_EQ(tutorial.calls.front(), "hide");
    EXPECT_EQ(tutorial.calls.back(), "hide");

    // Closed: a roster change draws nothing.
    const auto drawn = shown.size();
    // The level really changes and the roster reports it, but a closed window must no longer be
    // listening, so the count of drawn characters stays as it was.
    roster.LevelUpUnit(roster.all[0], 1);
    EXPECT_EQ(shown.size(), drawn);

    auto& again = Open(roster.all[0]);
    EXPECT_EQ(&again, &modal) << "the window is pooled";
    Click(again.NextCharacterButton());
    EXPECT_EQ(again.ActiveUnitInPreview(), roster.all[1]) << "one press, one step";
}

TEST_F(CharacterInfoTest, AnotherCharactersUpdateRedrawsTheCharacterShown) {
    roster.all = {Unit("Hero", 3), Unit("Mage", 0)};
    auto& modal = Open(roster.all[0]);
    // The update concerns the Mage while the Hero is on screen. The window redraws the unit it
    // already shows; taking the unit from the signal would make it jump to the Mage.
    roster.AddUnitCardsAmount(roster.all[1], 5);
    EXPECT_EQ(modal.ActiveUnitInPreview(), roster.all[0]);
    EXPECT_EQ(TextAt(modal, "Panel/Header/Name"), "Hero");
    EXPECT_EQ(shown.back().unitData, roster.all[0]);
    // The stored level goes from 3 to 4, which the header prints as 5.
    roster.LevelUpUnit(roster.all[0], 1);
    EXPECT_EQ(TextAt(modal, "Panel/Header/Level"), "Level 5");
}

TEST_F(CharacterInfoTest, TheHeaderShowsClassNameLevelAndTierStarsAndKeepsTheIconOfAClassWithout) {
    // Stored tier 2 lights three stars, Star0 to Star2, since the count is the tier plus one. That
    // is why Star2 is on and Star3 is not.
    roster.all = {Unit("Hero", 3, 2), Unit("Mage")};
    auto& modal = Open(roster.all[0]);
    auto* header = modal.FindScreenComponent<game::ui::CharacterInfoHandler>();
    EXPECT_EQ(header->CharacterIcon()->sprite, "art/icons/ability_defence.svg");
    EXPECT_EQ(TextAt(modal, "Panel/Header/Name"), "Hero");
    EXPECT_EQ(TextAt(modal, "Panel/Header/Level"), "Level 4");
    EXPECT_EQ(header->CharacterTiersStars()->EnabledCount(), 3);
    EXPECT_TRUE(ShownAt(modal, "Panel/Header/Stars/Star2/On"));
    EXPECT_FALSE(ShownAt(modal, "Panel/Header/Stars/Star2/Off"));
    EXPECT_FALSE(ShownAt(modal, "Panel/Header/Stars/Star3/On"));

    classIcons.icons.pop_back();  // the Magician has no icon now
    // The Mage has no icon entry, so the Paladin's picture stays in place, while the stars do
    // follow the new unit: stored tier 0 gives one.
    modal.ShowNextCharacter();
    EXPECT_EQ(header->CharacterIcon()->sprite, "art/icons/ability_defence.svg");
    EXPECT_EQ(header->CharacterTiersStars()->EnabledCount(), 1);
}

TEST_F(CharacterInfoTest, BothTabsShowTheStatsWithTheGainOfTheirUpgrade) {
    // Level 2 and tier 1 give damage 10 + 2 x 2 + 5 = 19 and health 100 + 2 x 10 + 40 = 160. The
    // bonus of each tab is the gain of its own single upgrade, so the level tab says +2 and the
    // tier tab +5 for the same damage.
    roster.all = {Unit("Hero", 2, 1)};
    auto& modal = Open(roster.all[0]);
    // Hero: damage 10 + 2 a level + 5 a tier, health 100 + 10 a level + 40 a tier.
    EXPECT_EQ(TextAt(modal, "Panel/Stats/LevelTab/Damage/Amount"), "19");
    EXPECT_EQ(TextAt(modal, "Panel/Stats/LevelTab/Damage/Bonus"), "+2");
    EXPECT_EQ(TextAt(modal, "Panel/Stats/LevelTab/Health/Amount"), "160");
    EXPECT_EQ(TextAt(modal, "Panel/Stats/LevelTab/Health/Bonus"), "+10");
    // The tier tab is still hidden here; its texts are filled in all the same when the character
    // is drawn.
    EXPECT_EQ(TextAt(modal, "Panel/Stats/TierTab/Damage/Bonus"), "+5");
    EXPECT_EQ(TextAt(modal, "Panel/Stats/TierTab/Health/Bonus"), "+40");
}

TEST_F(CharacterInfoTest, ALevelUpWithTheExactPriceLeavesNothingAndGreysTheButton) {
    roster.all = {Unit("Hero")};
    currencies.balances[CurrencyType::Soft] = 10;  // the first level costs 10, the second 20
    auto& modal = Open(roster.all[0]);
    auto& tab = *Stats(modal).StatsTab();
    // A balance equal to the price is enough: 10 covers 10. It is an ASSERT because the rest of
    // the test depends on the press being accepted.
    ASSERT_TRUE(tab.Button()->IsUpgradeActive());
    EXPECT_EQ(TextAt(modal, "Panel/Stats/LevelTab/LevelUpButton/CostEnabled"), "10");

    Click(tab.Button());
    EXPECT_EQ(currencies.Soft(), 0);
    EXPECT_EQ(roster.all[0]->Level(), 1);
    EXPECT_EQ(modal.ActiveUnitInPreview(), roster.all[0]);
    EXPECT_EQ(TextAt(modal, "Panel/Header/Level"), "Level 2");
    EXPECT_FALSE(tab.Button()->IsUpgradeActive());
    // The price has one label for the active state and one for the greyed state, and the test
    // reads the one that belongs to the current state. The next level costs 20 against a balance
    // of 0.
    EXPECT_EQ(TextAt(modal, "Panel/Stats/LevelTab/LevelUpButton/CostDisabled"), "20");
    EXPECT_TRUE(ShownAt(modal, "Panel/Stats/LevelTab/LevelUpButton/TextDisabled"));
    EXPECT_FALSE(ShownAt(modal, "Panel/Stats/LevelTab/LevelUpButton/TextEnabled"));
    EXPECT_EQ(preview.Count("effect Hero Level"), 1);
    // Only a paid upgrade makes the stat lines punch; the next test expects none after a refused
    // payment.
    EXPECT_TRUE(tab.StatsStatViews().front()->IsPunching());
    ASSERT_EQ(info.size(), 1u);
    EXPECT_TRUE(info[0].levelUp);
    // Counted from the end, because three more tutorial calls follow the save. A change in how
    // many calls the redraw makes moves this index.
    EXPECT_EQ(tutorial.calls.end()[-4], "save Update 4");

    Click(tab.Button());  // greyed: ignored
    EXPECT_EQ(roster.all[0]->Level(), 1);
}

TEST_F(CharacterInfoTest, AFailedPaymentPlaysNoEffectAndASoftChangeRefreshesTheButton) {
    roster.all = {Unit("Hero")};
    // 4 is short of the first price of 10, and adding 6 later reaches it exactly.
    currencies.balances[CurrencyType::Soft] = 4;
    auto& modal = Open(roster.all[0]);
    auto& tab = *Stats(modal).StatsTab();
    EXPECT_FALSE(tab.Button()->IsUpgradeActive());

    tab.OnUpgradePressed();  // as a press that slipped past the greyed button would
    // The greyed button is not the only guard. With it bypassed, the payment itself has to refuse,
    // and then level, balance, preview effect and analytics must all stay untouched.
    EXPECT_EQ(roster.all[0]->Level(), 0);
    EXPECT_EQ(currencies.Soft(), 4);
    EXPECT_EQ(preview.Count("effect Hero Level"), 0);
    EXPECT_FALSE(tab.StatsStatViews().front()->IsPunching());
    EXPECT_TRUE(info.empty());

    currencies.Add(CurrencyType::Soft, 6);
    EXPECT_TRUE(tab.Button()->IsUpgradeActive()) << "the balance now covers the price";
    currencies.Add(CurrencyType::Hard, 1);
    // Written straight into the map, so nobody is told. The Hard change that follows would grey
    // the button if the handler recomputed on every currency, since the soft balance is now 0; the
    // button staying active shows that it does not.
    currencies.balances[CurrencyType::Soft] = 0;
    currencies.Add(CurrencyType::Hard, 1);
    EXPECT_TRUE(tab.Button()->IsUpgradeActive()) << "only soft changes redraw it";
}

TEST_F(CharacterInfoTest, ATierUpTakesTheCardsAndUnlocksTheNextAbility) {
    roster.all = {Unit("Hero", 0, 0, 3)};  // tier 1 takes 2 cards
    auto& modal = Open(roster.all[0]);
    // The level tab also hints at a tier-up that can be paid: 3 cards are held and 2 are needed.
    EXPECT_TRUE(ShownAt(modal, "Panel/Stats/LevelTab/TierUpAvailable"));
    Click(Stats(modal).TierTabButton());
    auto& tab = *Stats(modal).TierTab();
    EXPECT_EQ(TextAt(modal, "Panel/Stats/TierTab/TierUpButton/CostEnabled"), "3/2");
    // The hint names the ability that the next tier unlocks, in capitals: from tier 0 that is
    // Quake, with unlock tier 1.
    EXPECT_EQ(TextAt(modal, "Panel/Stats/TierTab/AbilityHint/Name"), "QUAKE");
    EXPECT_EQ(TextAt(modal, "Panel/Stats/TierTab/AbilityHint/Text"), "Tier up to unlock the ability");

    // Star1 is the second star, the one that stored tier 1 lights. It is fetched before the press
    // so that its scale can be read both right after the press and after the tween has run.
    auto* secondStar = At<engine::ui::RectTransform>(modal, "Panel/Header/Stars/Star1/On");
    ASSERT_NE(secondStar, nullptr);
    Click(tab.Button());
    EXPECT_EQ(roster.all[0]->Tier(), 1);
    EXPECT_EQ(roster.all[0]->CardsCount(), 1);
    EXPECT_TRUE(ShownAt(modal, "Panel/Header/Stars/Star1/On"));
    EXPECT_LT(secondStar->Scale().x, 1) << "the new star grows in";
    // Tweens move only when ticked, so up to this line the star keeps its small starting scale;
    // this step is long enough to finish it.
    tweens.Tick(0.3f, 0.3f);
    EXPECT_FLOAT_EQ(secondStar->Scale().x, 1);
    EXPECT_FLOAT_EQ(At<engine::ui::RectTransform>(modal, "Panel/Header/Stars/Star0/On")->Scale().x, 1);
    EXPECT_EQ(preview.Count("effect Hero Tier"), 1);
    // 3 - 2 leaves 1 card, and the step to tier 2 asks for 5, so the button greys and shows its
    // disabled label.
    EXPECT_EQ(TextAt(modal, "Panel/Stats/TierTab/TierUpButton/CostDisabled"), "1/5");
    EXPECT_FALSE(tab.Button()->IsUpgradeActive());
    EXPECT_EQ(TextAt(modal, "Panel/Stats/TierTab/AbilityHint/Name"), "JUDGEMENT");
    ASSERT_EQ(info.size(), 2u);  // the tab press, then the tier-up
    EXPECT_TRUE(info[1].tierUp);
}

TEST_F(CharacterInfoTest, AtTheTopTierEverythingIsUnlocked) {
    // The 500 cards rule out a shortage as the reason for the greyed button: only the top tier can
    // stop the upgrade here.
    roster.all = {Unit("Hero", 0, 4, 500)};  // five tier rows: stored tier 4 is the top
    auto& modal = Open(roster.all[0]);
    EXPECT_FALSE(ShownAt(modal, "Panel/Stats/LevelTab/TierUpAvailable"));
    Click(Stats(modal).TierTabButton());
    // The tab hands out its button as the general upgrade type, and the all-unlocked state belongs
    // to the tier button alone, hence the cast.
    auto* button = dynamic_cast<game::ui::TierUpButton*>(Stats(modal).TierTab()->Button());
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsAllUnlockedShown());
    EXPECT_FALSE(button->IsUpgradeActive());
    EXPECT_FALSE(ShownAt(modal, "Panel/Stats/TierTab/TierUpButton/TextDisabled"));
    EXPECT_FALSE(ShownAt(modal, "Panel/Stats/TierTab/TierUpButton/UpgradeIcon"));
    EXPECT_EQ(TextAt(modal, "Panel/Stats/TierTab/AbilityHint/Name"), "GREAT JOB");
    EXPECT_EQ(TextAt(modal, "Panel/Stats/TierTab/AbilityHint/Text"), "All abilities are unlocked");
    EXPECT_TRUE(ShownAt(modal, "Panel/Stats/TierTab/AbilityHint/MaxTier"));
    // A press at the top must neither take cards nor push the tier past the last row of the table.
    Click(button);
    EXPECT_EQ(roster.all[0]->Tier(), 4);
    EXPECT_EQ(roster.all[0]->CardsCount(), 500);
}

TEST_F(CharacterInfoTest, TheTabsSwitchWithTheirTutorialSteps) {
    roster.all = {Unit("Hero")};
    auto& modal = Open(roster.all[0]);
    // The full sequence on opening: old pointers are hidden first, then the steps for the level
    // button and for the tabs are shown. The log is cleared before each later press so that every
    // list holds only what that press caused.
    EXPECT_EQ(tutorial.calls, (std::vector<std::string>{"hide", "show Update 4 LevelUpButton", "show TierUp 4 Tabs",
                                                        "parent Stats"}));
    tutorial.calls.clear();
    Click(Stats(modal).TierTabButton());
    EXPECT_EQ(Stats(modal).ActiveTab(), game::ui::CharacterInfoTabType::Tier);
    EXPECT_TRUE(ShownAt(modal, "Panel/Stats/TierTab"));
    EXPECT_FALSE(ShownAt(modal, "Panel/Stats/LevelTab"));
    EXPECT_TRUE(ShownAt(modal, "Panel/Tabs/TierTabButton/Selected"));
    EXPECT_FALSE(ShownAt(modal, "Panel/Tabs/LevelTabButton/Selected"));
    // Pressing the tier tab completes TierUp step 4, which pointed at the tabs, so it is saved
    // before step 5 is shown on the tier button.
    EXPECT_EQ(tutorial.calls, (std::vector<std::string>{"hide", "save TierUp 4", "show TierUp 5 TierUpButton",
                                                        "parent Stats"}));
    ASSERT_EQ(info.size(), 1u);
    EXPECT_TRUE(info[0].tierTabClicked);
    tutorial.calls.clear();
    Click(Stats(modal).StatsTabButton());
    EXPECT_EQ(Stats(modal).ActiveTab(), game::ui::CharacterInfoTabType::Level);
    // Back on the level tab, only the Update step is shown: TierUp step 4 was saved by the earlier
    // press and does not return.
    EXPECT_EQ(tutorial.calls, (std::vector<std::string>{"hide", "show Update 4 LevelUpButton"}));
    // 7 matches no tab, and the handler is expected to throw instead of accepting it.
    EXPECT_THROW(Stats(modal).ChangeActiveTab(static_cast<game::ui::CharacterInfoTabType>(7)), std::invalid_argument);
}

TEST_F(CharacterInfoTest, AtTierOneTheSlotsOfTierTwoStayLocked) {
    // Stored tier 1 opens every ability whose unlock tier is 0 or 1. Judgement needs 2 and stays
    // locked, which also makes it the ability the tier tab's hint names.
    roster.all = {Unit("Hero", 0, 1)};
    auto& modal = Open(roster.all[0]);
    auto* abilities = modal.FindScreenComponent<game::ui::CharacterAbilitiesHandler>();
    std::vector<std::string> states;
    // Each slot becomes one line of text with its id, lock and content, so a single comparison
    // covers the order and the state of all five. The Hero has just one passive, so the second
    // passive slot is locked and has no asset.
    for (auto* slot : abilities->AbilitySlots())
        states.push_back(std::string(engine::data::EnumToName(slot->ID())) + (slot->IsLockShown() ? " locked" : " open") +
                         (slot->HasAsset() ? "" : " empty"));
    EXPECT_EQ(states, (std::vector<std::string>{"ActiveAbility1 open", "ActiveAbility2 open", "ActiveAbility3 locked",
                                                "PassiveAbility1 open", "PassiveAbility2 locked empty"}));
    Click(Stats(modal).TierTabButton());
    EXPECT_EQ(TextAt(modal, "Panel/Stats/TierTab/AbilityHint/Name"), "JUDGEMENT");
}

TEST_F(CharacterInfoTest, TheDescriptionBoxSitsBesideItsSlotAndGoesBackWithTheBackgroundPress) {
    roster.all = {Unit("Hero", 0, 1)};
    auto& modal = Open(roster.all[0]);
    auto* abilities = modal.FindScreenComponent<game::ui::CharacterAbilitiesHandler>();
    struct Case {
        std::size_t slot;
        bool left;
        const char* name;
        const char* tier;
    };
    // Slot 3 is the first passive and slot 0 the first active ability. The third case repeats the
    // first so that a passive box is asked for again after it went back, which the count of
    // created boxes then checks.
    for (const Case& c : {Case{3, true, "IRON SKIN", "Available in TIER 2"}, Case{0, false, "SHIELD BASH", "Available in TIER 1"},
                          Case{3, true, "IRON SKIN", "Available in TIER 2"}}) {
        SCOPED_TRACE(c.name);
        auto* slot = abilities->AbilitySlots()[c.slot];
        // The slot's rectangle is set by hand so that the expected place can be worked out: the
        // centre is 200 + 34 = 234 across and 700 + 34 = 734 down. A passive box sits half a slot
        // to the left, at 200, an active one half a slot to the right, at 268.
        slot->GetComponent<engine::ui::RectTransform>()->SetComputed({200, 700, 68, 68}, {200, 700, 68, 68}, {1, 1});
        Click(slot);
        auto* description = dynamic_cast<game::ui::CharacterAbilityInfoModal*>(navigator->Current());
        ASSERT_NE(description, nullptr);
        auto* box = description->ActiveHandler();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Type(), c.left ? game::ui::AbilityHandlerType::PassiveAbility : game::ui::AbilityHandlerType::ActiveAbility);
        // The box comes from a pool and is moved under the ability window, so it is drawn with
        // that window and not with the slot.
        EXPECT_EQ(box->GameObject().Transform().Parent(), &description->GameObject().Transform());
        EXPECT_FLOAT_EQ(box->RectTransform()->AnchoredPosition().x, c.left ? 234 - 34 : 234 + 34);
        EXPECT_FLOAT_EQ(box->RectTransform()->AnchoredPosition().y, 734);
        EXPECT_EQ(box->AbilityNameText()->Text(), c.name);
        EXPECT_EQ(box->AbilityTierAvailabilityText()->Text(), c.tier);
        EXPECT_TRUE(info.back().skillDescriptionOpened);
        EXPECT_EQ(info.back().elementType, game::combat::ElementType::Fire);

        // Click skips the hit test, so the press does reach the slot; it is the character window,
        // no longer on top, that has to leave it without effect.
        Click(abilities->AbilitySlots()[1]);  // covered: the slot below does nothing
        EXPECT_EQ(navigator->Current(), description);
        auto* background = description->GameObject().Transform().Find("Background");
        Click(background->GameObject().GetComponent<game::ui::Button>());
        EXPECT_EQ(navigator->Current(), &modal);
        EXPECT_FALSE(box->GameObject().ActiveSelf()) << "back in its pool";
    }
    EXPECT_EQ(boxes.created, 2) << "one box of each kind, reused";
}

TEST_F(CharacterInfoTest, KeysFollowTheirButtonsAndOnlyWhileTheWindowIsOnTop) {
    using engine::input::Key;
    roster.all = {Unit("Hero", 0, 1), Unit("Mage")};
    auto& modal = Open(roster.all[0]);
    // The result tells whether anyone used the key. False means the key is free for other
    // listeners.
    const auto press = [this](Key key) { return keys.Dispatch({key, false, false}); };
    EXPECT_TRUE(press(Key::Right));
    EXPECT_EQ(modal.ActiveUnitInPreview(), roster.all[1]);
    EXPECT_TRUE(press(Key::Left));
    EXPECT_EQ(modal.ActiveUnitInPreview(), roster.all[0]);
    EXPECT_TRUE(press(Key::T));
    EXPECT_EQ(Stats(modal).ActiveTab(), game::ui::CharacterInfoTabType::Tier);
    EXPECT_TRUE(info.back().tierTabClicked) << "the tab button's own path";
    EXPECT_TRUE(press(Key::L));
    EXPECT_EQ(Stats(modal).ActiveTab(), game::ui::CharacterInfoTabType::Level);
    EXPECT_FALSE(press(Key::B)) << "a key it does not use goes on";

    // Under the ability window the keys are not the character window's; Escape closes the top one.
    auto* abilities = modal.FindScreenComponent<game::ui::CharacterAbilitiesHandler>();
    Click(abilities->AbilitySlots()[0]);
    auto* description = navigator->Current();
    ASSERT_NE(description, &modal);
    // The ability window is on top now, so the arrow is neither used nor passed down, and the
    // character below stays the same.
    EXPECT_FALSE(press(Key::Right));
    EXPECT_EQ(modal.ActiveUnitInPreview(), roster.all[0]);
    // OnBack closes one screen per call: first the ability window, then the character window,
    // after which the navigator is empty and the preview returns to the team zone.
    EXPECT_TRUE(description->OnBack());
    EXPECT_EQ(navigator->Current(), &modal);
    EXPECT_TRUE(modal.OnBack());
    EXPECT_EQ(navigator->Current(), nullptr);
    EXPECT_EQ(preview.calls.back(), "team zone");
    EXPECT_FALSE(press(Key::Right)) << "closed: nothing listens";
}

TEST_F(CharacterInfoTest, TheTeamScreensInfoOpensTheWindowOnTheCardsCharacter) {
    roster.all = {Unit("Hero"), Unit("Mage")};
    game::ui::NavigatorCharacterInfoOpener opener(*navigator);
    // The second character is used so that a window that simply opened on the first of the roster
    // would fail.
    opener.OpenCharacterInfo(roster.all[1]);
    auto* modal = dynamic_cast<CharacterInfoModal*>(navigator->Current());
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->ActiveUnitInPreview(), roster.all[1]);
    EXPECT_EQ(TextAt(*modal, "Panel/Header/Name"), "Mage");
}

TEST_F(CharacterInfoTest, TheFactoryMakesTheFiveCommandsAndNothingElse) {
    // The factory is built by hand over the fakes, without the container, so this test covers just
    // the mapping from name to command.
    game::ui::CharacterInfoModalCommandFactory factory(&tutorial, &preview, &roster);
    using quillfern::navigation::ScreenCommands;
    for (auto name : {ScreenCommands::CharacterInfoScreenSet, ScreenCommands::CharacterInfoScreenOpen,
                      ScreenCommands::CharacterInfoScreenClose, ScreenCommands::CharacterInfoScreenNext,
                      ScreenCommands::CharacterInfoScreenPrevious})
        EXPECT_NE(dynamic_cast<game::ui::CharacterInfoModalCommand*>(factory.Create(std::string(name)).get()), nullptr)
            << name;
    // One letter more than a name that exists: a near miss gives null, so names have to match in
    // full.
    EXPECT_EQ(factory.Create("CharacterInfoScreenClosed"), nullptr);
}

}  // namespace
