// What the project-wide container and the Main and Battle scenes' containers bind, in order, as
// the shipped game composes them (headless, in-memory storage, offline).
//
// Each container's record is split in two: the game's own composition, which must appear in
// exactly the order of its table below (nothing missing, nothing twice), and what the desktop
// program binds beside it (the engine's services, our seams and helpers), which may sit anywhere
// between but must each be named in the second table with the reason it is there. A binding in
// neither table fails the test by name, so a new one has to be placed in the one or explained
// in the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/loop/main_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/preferences.h"
#include "game/battle/team/targeting_service.h"
#include "game/shell/game_app.h"
#include "headless_options.h"
#include "libs/navigation/queue_navigator.h"
#include "libs/navigation/stack_navigator.h"
#include "support/temp_dir.h"

namespace game::shell {
namespace {

// One row of a container's second table. The views point at string literals, which live as long as
// the program, so the tables need no storage of their own.
struct Extra {
    // Written as ShortName gives it, with no namespace; a qualified name here would match nothing
    // and its binding would be reported as unexplained.
    std::string_view type;
    // No check reads the reason; it is there for whoever looks a binding up.
    std::string_view why;
    bool always = true;  // false: bound only in some runs
};

// What one container is held to. Problems looks in the game's table first, so a type must stand in
// one of the two tables only: in both, it would be held to the game's order.
struct Expected {
    std::string_view container;
    // Each name may appear here once. Problems demands a count of exactly one per row, so a
    // repeated row would fail whatever the container binds.
    std::vector<std::string_view> game;  // in order
    // Here only presence counts: neither the position nor the number of bindings of a type is
    // compared.
    std::vector<Extra> ours;
};

// clang-format off
const Expected kProject{
    "project",
    {
        // The services.
        "SignalBus",
        "BootstrapService",
        "AppSessionService",
        "AppStateService",
        "AssetsService",
        "AnalyticsService",
        "VibrationService",
        "IAudioService",  // from a sub-container with the sound sources' object
        "SettingsService",
        "RemoteConfigService",
        "AppLovinAdsAdapter", "AdsService",
        "PreferencesStorageProvider",
        "DataContainersService", "CurrencyService", "TutorialManager",
        "SceneService",
        "GameBalanceService", "GameProgressService", "GameAnalyticsService",
        // The table data, before the configurations injected with it.
        "BaseDataService",
        // The configuration assets.
        "AdsConfig", "AnalyticsConfig", "RemoteConfigDefaults", "AudioConfig", "PrivacyNoticeConfig",
        "GameConfig", "SlotMachineConfig", "CharactersConfig", "EnemiesConfig", "DifficultyConfig",
        "ProgressConfig", "ItemsConfig", "RewardsConfig", "UnitsConfig", "FormationConfig",
        "ProgressBarsConfig", "EffectDisplayConfig", "ToastsConfig", "BossRageConfig",
        "EnvironmentConfig", "TutorialDataConfig", "TutorialSettings",
    },
    {
        {"MainLoop", "the engine: frames, time and tasks"},
        {"IWallClock", "the engine: the wall clock (virtual with --fast)"},
        {"IPreferences", "the engine: the store"},
        {"IAppEvents", "the engine: focus, pause and quit"},
        {"IReachability", "the engine: the network's reachability"},
        {"IUrlOpener", "the engine: opens the notice's and settings' links"},
        {"AudioMixer", "the engine: SDL_mixer in a window, silence headless"},
        {"IAudioBackend", "the engine: the voices behind the mixer"},
        {"IWebClient", "the engine: HTTP for the SDK, remote config and the network test"},
        {"IGuidSource", "the engine: identifiers"},
        {"IRandom", "the engine: the seeded generator every draw that matters uses"},
        {"DeviceInfo", "the engine: the screen and machine the SDK reports"},
        {"World", "the engine: scene objects"},
        {"ComponentRegistry", "the engine: component types the data files name"},
        {"SceneManager", "the engine: the container-aware scene loader"},
        {"TemplateReader", "the engine: templates from data/"},
        {"AssetSystem", "the engine: the addressable assets"},
        {"AnimatorControllerLibrary", "the engine: the units' animation controllers"},
        {"InputActions", "the engine: keys as game actions"},
        {"InputKeys", "the engine: raw key presses"},
        {"KeyboardFocus", "the engine: which widget has the keys"},
        {"TweenRunner", "the engine: tweens"},
        {"TextEngine", "the engine: text layout"},
        {"NetworkStatusSettings", "the network test's address and timing"},
        {"StartupStatus", "what start-up reports to whoever runs the game"},
        {"Storage", "the maker's SDK, which the bootstrap initialises"},
        {"SdkRuntime", "the maker's SDK"},
        {"Orvane", "the maker's SDK"},
        {"Prism", "the maker's SDK: its product analytics"},
        {"GameMusic", "the music loop, playing from the start"},
        {"MaxSdkStandIn", "the desktop stand-in for the mobile mediation SDK"},
        {"DataContainersEvent", "how the data containers announce themselves; outlives them"},
        {"TimerFactory", "countdowns of waiting rewards, the energy label and the victory screen"},
        {"CurrenciesDefaultValues", "a section of GameConfig, read on its own by the currencies"},
        {"SMViewConfig", "a section of GameConfig: the reels' timing"},
        {"TeamServiceConfig", "a section of GameConfig: the roster's defaults"},
        {"BattleConfig", "a section of GameConfig: the battle's pauses"},
        {"BattleMovementConfig", "a section of GameConfig: the battle's distances"},
        {"SettingsConfig", "a section of GameConfig: the settings' defaults"},
        {"UnitClassIconsConfig", "a section of GameConfig: the character window's class icons"},
        {"SettingsLinks", "the settings screen opens the privacy notice's two links"},
        {"MainMenuTabsConfig", "the tab bar's buttons"},
        {"LooseScreenConfig", "the defeat screen's hints"},
        {"CharacterCardPoolConfig", "the team screen's cards"},
        {"TeamElementsViewConfig", "the team screen's element badges"},
        {"AbilityKindRegistry", "the attack kinds the ability files name"},
        {"AbilityLibrary", "the ability definitions the units name"},
        {"DebugTuning", "the developers' tuning panel over GameConfig and SlotMachineConfig", false},
        {"BalanceTablesCheck", "the references between the balance tables, checked at start"},
        {"RewardsTablesCheck", "the references of the rewards tables, checked at start"},
        {"SdkSettings", "the SDK's settings, made from AnalyticsConfig"},
        {"ResultScreensAutoClose", "auto-play closes the result screens", false},
    },
};

// Holds only what the scene's container binds itself. What it takes from the project's container,
// such as World or AssetSystem, has no row here, and would be reported as unexplained if the scene
// bound it again.
const Expected kMain{
    "Main",
    {
        "CameraService",
        "FormationService", "FormationFactory",
        "PlayerTeamService",
        "PreviewService", "PreviewZone", "PreviewPool",
        "ScreenCommandGetter<CharacterInfoModal>", "CharacterInfoModalCommandFactory",
        "TemplatePool",
        "CharacterCardPool",
        "ToastsService", "ProgressBarService", "EffectDisplayService",
        "EnemyTeamService", "TargetingService", "UnitTeamFactory", "UnitsManager",
        "MainMenuScreen",
        "TeamScreenStateManager", "TeamScreenStateFactory",
        "GameService",
        "ItemsService",
        "RewardsService", "CurrencyReward", "RewardsFactory",
    },
    {
        {"StackNavigator", "installed by its component on the screen root"},
        {"QueueNavigator", "installed by its component on the screen root"},
        {"NavigatorCharacterInfoOpener", "the team screen's Info opens the character window"},
        {"UnitsCharacterDefinitions", "the character window's view of the unit definitions"},
        {"PreviewInstantiator", "makes the preview's slots and models on the preview layer"},
        {"FeedbackServiceViews", "the feedback services' drawn roots under \"CanvasRoot\""},
        {"BattleOnlyParts", "what the menu hides while a tab's screen covers the battle"},
        {"NavigatorMainMenuScreens", "the screens the menu's tabs open"},
        {"MainMenuTutorials", "the menu's tutorial steps"},
        {"TeamUnitsContent", "the team screen's view of the unit definitions"},
        {"MainMenuKeys", "keys 1-5 press the tabs"},
        {"TemplatePoolRewardViews", "the result screens' reward views from the template pool"},
        {"AdsServiceRewardedAds", "the result screens' rewarded ads"},
        {"ScreenBackKey", "Escape closes the screen on top"},
    },
};

// Short because the battle uses much of what Main binds: TargetingService, for one, stands in
// Main's table and is reached from here, which the recorder checks apart from the lists.
const Expected kBattle{
    "Battle",
    {
        "EnemyTeamEntry", "PlayerTeamEntry",
        "BossRageBar", "BossRage",
        "BattleManager", "BattleMovement", "EnvironmentService",
        // The slot machine's installer: the service, the activity generator, the combination
        // controllers' factory and the view.
        "SlotMachineService", "SMActivityGenerator", "SMControllerFactory", "ISlotMachineView",
    },
    {
        {"PlayerSlotMachine", "the player's side reaches the machine through it"},
        {"BattleEnvironment", "the scenery around the environment service: camera and visibility"},
        {"SlotMachineKeys", "Space, Enter and Escape press the machine's buttons"},
        {"BattleSounds", "the battle's sounds"},
    },
};
// clang-format on

// "game::ui::team::TeamScreenStateManager" -> "TeamScreenStateManager"; template arguments too.
std::string ShortName(std::string_view full) {
    // Matches one identifier with the "::" after it, and the replacement runs over every match, so
    // nested and template qualifiers all go: "a::b::Getter<c::Modal>" becomes "Getter<Modal>".
    // Being static, the expression is compiled once and not for each binding.
    static const std::regex qualifier("[A-Za-z_][A-Za-z0-9_]*::");
    // Two types that differ only in their namespace get the same short name, and are then counted
    // as one type bound twice.
    return std::regex_replace(std::string(full), qualifier, "");
}

// Holds copies of the names and no pointers into the container, because the tests read it after
// the game and its containers are destroyed.
struct Recorded {
    std::vector<std::string> types;
    // Bindings that share a short name add their contracts to one list. Within a list the
    // contracts keep the order the container gives them, and the second test compares that order.
    std::map<std::string, std::vector<std::string>> contractsOf;  // by short type name
};

// Copies the container's bindings in the order it reports them; the order check in Problems rests
// on that sequence.
Recorded Record(const engine::di::Container& c) {
    Recorded r;
    for (const auto& b : c.Bindings()) {
        r.types.push_back(ShortName(b.type));
        // Looking the type up creates its entry, so a binding without contracts still has a key,
        // with an empty list.
        auto& contracts = r.contractsOf[r.types.back()];
        for (auto contract : b.contracts) contracts.push_back(ShortName(contract));
    }
    return r;
}

// The numbers are positions in the whole record, the same ones Problems gives in "unexplained
// binding X at i", so a message can be looked up in the listing.
std::string Listing(const std::vector<std::string>& types) {
    std::ostringstream out;
    for (std::size_t i = 0; i < types.size(); ++i) out << "\n  " << i << " " << types[i];
    return out.str();
}

// Every problem of one container, by name; empty when it binds what the tables say.
std::vector<std::string> Problems(const Expected& expected, const std::vector<std::string>& actual) {
    // Works in passes: sort each binding into the game's or ours, count the game's, look for ours,
    // and compare the order only when all of that held. The first passes collect everything they
    // find, so one run shows all the names that need a place.
    std::vector<std::string> problems;
    const auto isGame = [&](const std::string& t) {
        return std::find(expected.game.begin(), expected.game.end(), t) != expected.game.end();
    };
    // The return type is spelled out because the two returns, a pointer to a row and nullptr,
    // would not deduce to one type. Callers only ask whether there is a row.
    const auto extra = [&](const std::string& t) -> const Extra* {
        for (const auto& e : expected.ours)
            if (e.type == t) return &e;
        return nullptr;
    };
    // The bindings with ours left out, so that entry k can be held against row k of the game's
    // table however many of ours lie between.
    std::vector<std::string> gameSequence;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (isGame(actual[i])) {
            gameSequence.push_back(actual[i]);
        } else if (!extra(actual[i])) {
            problems.push_back("unexplained binding " + actual[i] + " at " + std::to_string(i));
        }
    }
    // Counts by row, so an absent type and a repeated one are told apart: with rows A and B and
    // the bindings A, A, it reports "A bound 2 times" and "missing B".
    for (auto type : expected.game) {
        const auto n = std::count(gameSequence.begin(), gameSequence.end(), type);
        if (n == 0) problems.push_back("missing " + std::string(type));
        if (n > 1) problems.push_back(std::string(type) + " bound " + std::to_string(n) + " times");
    }
    // The opposite direction of the unexplained check: a row whose binding has gone must be
    // removed from the table. Rows with always set to false are excused, but still explain the
    // binding in a run that has it.
    for (const auto& e : expected.ours)
        if (e.always && std::find(actual.begin(), actual.end(), e.type) == actual.end())
            problems.push_back("listed as ours but not bound: " + std::string(e.type));
    // With no problem so far, every row was found exactly once and gameSequence holds nothing
    // else, so both lists have the same length. Without this condition a missing binding would
    // make the index below run past the end of gameSequence.
    if (problems.empty()) {
        for (std::size_t k = 0; k < expected.game.size(); ++k) {
            // For the rows A, B, C and the bindings A, C, B this stops at k = 1 and says that B
            // was expected next after A, but C comes there.
            if (gameSequence[k] != expected.game[k]) {
                problems.push_back("out of order: " + std::string(expected.game[k]) + " expected next after " +
                                   (k ? std::string(expected.game[k - 1]) : std::string("the start")) + ", but " +
                                   gameSequence[k] + " comes there");
                // One misplaced binding shifts those after it, so only the first difference is
                // reported.
                break;
            }
        }
    }
    return problems;
}

// Takes each container's record once the Battle scene's container exists; the run then ends.
class CompositionRecorder final : public IGameDriver {
public:
    // Keeps the address only; AfterFrame needs it, so Attach has to come before the first frame.
    void Attach(engine::di::Container& project, engine::loop::MainLoop&) override { _project = &project; }
    // An empty result lets the game run on to the next frame; a value ends the run. The record is
    // therefore taken once, in the first frame that meets the condition.
    std::optional<int> AfterFrame() override {
        auto& scenes = _project->Resolve<engine::scene::SceneManager>();
        engine::di::Container* main = scenes.ContainerOf("Main");
        engine::di::Container* battle = scenes.ContainerOf("Battle");
        // Either scene may have no container yet, so both pointers are tested before anything is
        // asked of them. Waiting for Started as well keeps a container that is still being set up
        // from being recorded.
        if (!main || !battle || !battle->Started()) return std::nullopt;
        project = Record(*_project);
        // The order is kept, since the test compares the whole sequence and not just the members.
        for (auto type : _project->QueuedInjections()) projectInjections.push_back(ShortName(type));
        mainScene = Record(*main);
        battleScene = Record(*battle);
        // These questions need the live containers, so the answers are stored as plain flags for
        // the tests that run afterwards.
        navigatorsResolvable = main->HasBinding<quillfern::navigation::StackNavigator>() &&
                               main->HasBinding<quillfern::navigation::QueueNavigator>();
        // TargetingService has a row in Main's table and none in Battle's. Together with the list
        // check, true here means that the battle's container finds it through Main's and does not
        // bind its own.
        battleSeesMain = battle->HasBinding<battle::TargetingService>();
        return 0;
    }
    // Drops only the pointer to the project's container; the records stay for the tests.
    void Detach() override { _project = nullptr; }

    Recorded project, mainScene, battleScene;
    std::vector<std::string> projectInjections;
    bool navigatorsResolvable = false;
    bool battleSeesMain = false;

private:
    engine::di::Container* _project = nullptr;
};

// The shipped game, run once to its start for both tests.
class Composition : public ::testing::Test {
protected:
    // Runs once, before the suite's first test. The game, its folder and its streams are locals
    // and end with this function, so whatever the tests need must be in the static members by
    // then.
    static void SetUpTestSuite() {
        // Declared before the game, so it is destroyed after it and the folder exists for as long
        // as the game does.
        test_support::TempDir saves;
        GameOptions options = test_options::Headless(saves.Path());
        options.memoryStorage = std::make_shared<engine::storage::MemoryPreferences>();
        options.offline = true;
        options.quitAfterStart = true;
        std::ostringstream out, err;
        GameApp app(options, out, err);
        // The game is handed a reference, so the recorder has to outlive it: it is created first
        // and released only in TearDownTestSuite.
        recorder = std::make_unique<CompositionRecorder>();
        app.AddDriver(*recorder);
        // Only stored here; SetUp asserts on it, so each test fails with the run's error output as
        // its message.
        status = app.Run();
        log = err.str();
    }
    static void TearDownTestSuite() { recorder.reset(); }

    // A failed assertion here keeps the test's body from running, so a game that did not start is
    // reported as that and not as a long list of missing bindings.
    void SetUp() override {
        ASSERT_EQ(status, kExitOk) << log;
        // The battle's record is the last of the three to be filled, so when it has entries the
        // other two were taken as well.
        ASSERT_FALSE(recorder->battleScene.types.empty()) << "the Battle scene never got its container";
    }

    static inline std::unique_ptr<CompositionRecorder> recorder;
    static inline int status = -1;
    static inline std::string log;
};

TEST_F(Composition, EachContainerBindsTheGamesCompositionInOrderAndExplainsEverythingElse) {
    // The pairs hold pointers, so neither the tables nor the records are copied.
    for (const auto& [expected, actual] : {std::pair{&kProject, &recorder->project},
                                           std::pair{&kMain, &recorder->mainScene},
                                           std::pair{&kBattle, &recorder->battleScene}}) {
        SCOPED_TRACE(expected->container);
        const auto problems = Problems(*expected, actual->types);
        std::string text;
        for (const auto& p : problems) text += "\n  " + p;
        // An expectation and not an assertion, so a difference in one container does not hide
        // those of the next.
        EXPECT_TRUE(problems.empty()) << text << "\nbound:" << Listing(actual->types);
    }
    EXPECT_TRUE(recorder->navigatorsResolvable);
    EXPECT_TRUE(recorder->battleSeesMain);
    // The balance configurations receive the table data in this order; then our checks of the
    // references between the tables, which need all of them.
    EXPECT_EQ(recorder->projectInjections,
              (std::vector<std::string>{"CharactersConfig", "EnemiesConfig", "DifficultyConfig", "ProgressConfig",
                                        "RewardsConfig", "BalanceTablesCheck", "RewardsTablesCheck"}));
}

// The start-up sequence awaits the real services: each interface the bootstrap takes is bound to
// the game's own implementation, and to nothing else; and the services are bound under the
// contracts the composition gives them.
TEST_F(Composition, TheBootstrapStepsReachTheRealServicesAndEachIsBoundUnderItsContracts) {
    // Returns every type bound under the contract. An interface nobody binds gives an empty list
    // and one with two implementations gives two names, so comparing with a list of one name
    // catches both.
    const auto boundAs = [](const std::string& contract) {
        std::vector<std::string> types;
        for (const auto& [type, contracts] : recorder->project.contractsOf)
            if (std::find(contracts.begin(), contracts.end(), contract) != contracts.end()) types.push_back(type);
        return types;
    };
    struct Case {
        std::string contract;
        std::string type;
    };
    for (const Case& c : std::vector<Case>{{"ISceneService", "SceneService"},
                                           {"IAppSessionService", "AppSessionService"},
                                           {"IAppStateService", "AppStateService"},
                                           {"IRemoteConfigService", "RemoteConfigService"},
                                           {"IAnalyticsService", "AnalyticsService"},
                                           {"IAdsService", "AdsService"},
                                           {"IStorageProvider", "PreferencesStorageProvider"},
                                           {"IBootstrapService", "BootstrapService"}}) {
        EXPECT_EQ(boundAs(c.contract), std::vector<std::string>{c.type}) << c.contract;
    }
    // Where the composition names the contracts: the settings service and the ads adapter by
    // their interfaces only, the app state service also for its late dispose, targeting by itself.
    struct Contracts {
        const Recorded* in;
        std::string type;
        std::vector<std::string> contracts;
    };
    // The lists are compared whole and in order: a contract too many fails just as a missing one
    // does. SettingsService, for example, must not also be bound under its own type.
    for (const Contracts& c : std::vector<Contracts>{
             {&recorder->project, "SettingsService", {"ISettingsService"}},
             {&recorder->project, "AppLovinAdsAdapter", {"IAdsAdapter"}},
             {&recorder->project, "AppStateService", {"IAppStateService", "ILateDisposable", "AppStateService"}},
             {&recorder->project, "BootstrapService", {"IBootstrapService", "IInitializable", "BootstrapService"}},
             {&recorder->mainScene, "TargetingService", {"TargetingService"}}}) {
        // Asserted first because at() throws for an unknown key; this way the failure names the
        // type that was not bound.
        ASSERT_TRUE(c.in->contractsOf.count(c.type)) << c.type;
        EXPECT_EQ(c.in->contractsOf.at(c.type), c.contracts) << c.type;
    }
}

}  // namespace
}  // namespace game::shell
