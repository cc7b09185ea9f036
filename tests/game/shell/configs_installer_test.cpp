/*
 * Installs the project-wide configurations from a data folder into a fresh container and checks
 * what can be resolved, or the exact error that comes out. The refusal tests copy the shipped
 * folder to a temporary one, spoil one file or field there and expect the installation to throw; a
 * broken Rewards table is the exception, as it shows only when the container starts. The tuning
 * tests use the shipped folder itself and put stored edits in a preferences store instead. In each
 * setup the random source and the main loop are bound before the installer runs, and the files or
 * the store are prepared before that.
 */
#include "game/shell/configs_installer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/asset_system.h"
#include "engine/data/data_error.h"
#include "engine/loop/main_loop.h"
#include "engine/random/random.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/world.h"
#include "engine/log/log.h"
#include "engine/storage/preferences.h"
#include "game/balance/table_diagnostics.h"
#include "game/battle/flow/battle_config.h"
#include "game/debug/debug_tuning.h"
#include "game/economy/currencies_default_values.h"
#include "game/shell/game_config.h"
#include "game/slot_machine/slot_machine_config.h"
#include "game/slot_machine/sm_view_config.h"
#include "support/temp_dir.h"

namespace {

// Answers null for every name, as getenv does for a variable that is not set, so the results do
// not depend on the machine running the tests.
const char* NoEnvironment(const char*) { return nullptr; }

// The shipped configuration and tables, with one file replaced.
struct BrokenConfig {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    const char* file;  // under data/
    // The whole new content of the file, not a change to the shipped one.
    const char* text;
    // The complete message, compared character by character; rewording an error or adding a known
    // field to a list means changing it here too.
    const char* error;
};

// GoogleTest finds this by the type's namespace and uses it to print the parameter; without it the
// failure output would show the raw bytes of the struct.
void PrintTo(const BrokenConfig& c, std::ostream* os) { *os << c.name; }

class ConfigsInstallerRefuses : public ::testing::TestWithParam<BrokenConfig> {};

// For the tests that expect a refusal: everything it builds is gone when it returns, and only the
// exception gets out. The container is never started, so whatever is caught was thrown by the
// installation itself.
void Install(const std::filesystem::path& dataRoot) {
    engine::loop::MainLoop loop;
    engine::scene::World world;
    engine::scene::ComponentRegistry registry;
    engine::assets::AssetSystem assets(loop, world, registry, dataRoot);
    engine::di::Container container("project");
    engine::random::SeededRandom random(1);
    // The type is given so that the generator is bound as the interface and not as SeededRandom.
    // The seed is fixed to keep every run alike.
    container.BindInstance<engine::random::IRandom>(random);
    container.BindInstance(loop);  // the multiple attack waits on its scheduler
    game::shell::ConfigsInstaller::Install(container, assets, &NoEnvironment);
}

// Gives a test its own copy to spoil. It has to run before the test writes its file: copy is not
// told to overwrite, so it would throw on a file that already exists.
void CopyShippedConfiguration(const test_support::TempDir& data) {
    for (const char* folder : {"config", "tables", "abilities", "units", "templates", "animations", "slot", "art"})
        std::filesystem::copy(std::filesystem::path(REELBOUND_DATA_DIR) / folder, data / folder,
                              std::filesystem::copy_options::recursive);
}

}  // namespace

TEST(ConfigsInstaller, TheShippedConfigurationIsReadThroughTheAssetSystem) {
    // Set up by hand and not through Install above, because the asset system and the container are
    // examined after the installation.
    engine::loop::MainLoop loop;
    engine::scene::World world;
    engine::scene::ComponentRegistry registry;
    engine::assets::AssetSystem assets(loop, world, registry, REELBOUND_DATA_DIR);
    engine::di::Container container("project");
    engine::random::SeededRandom random(1);
    container.BindInstance<engine::random::IRandom>(random);
    container.BindInstance(loop);  // the multiple attack waits on its scheduler
    game::shell::ConfigsInstaller::Install(container, assets, &NoEnvironment);
    // Exactly one read each: a section taken from the document later must not cause the file to be
    // read again.
    EXPECT_EQ(assets.ReadCount("config/game_config.json"), 1u);
    EXPECT_EQ(assets.ReadCount("config/data_sockets.json"), 1u);
    EXPECT_FALSE(assets.IsLoaded("config/game_config.json")) << "the bound record is kept, not the document";
    container.Start();
    // The shipped soft currency balance; changing it in the data means changing it here.
    EXPECT_EQ(container.Resolve<game::economy::CurrenciesDefaultValues>().Get(game::model::CurrencyType::Soft), 250);
    EXPECT_TRUE(container.Resolve<game::slot_machine::SMViewConfig>().overrideSpinButton) << "the menu's dice spins";
}

// Each case differs from the shipped data in one file, so the message must come from that file,
// whatever else the installer reads.
TEST_P(ConfigsInstallerRefuses, NamingTheFileTheFieldAndTheProblem) {
    const BrokenConfig& c = GetParam();
    test_support::TempDir data;
    CopyShippedConfiguration(data);
    // Has to follow the copy, whose version of the file it replaces.
    test_support::WriteFile(data / c.file, c.text);
    try {
        Install(data.Path());
        // Without this an installation that accepts the broken file would pass, as nothing would
        // be caught.
        ADD_FAILURE() << "installed with " << c.text;
    } catch (const std::exception& e) {
        // Compares the texts, not the pointers, and the whole of them, so the file, the path to
        // the field and the reason must all be right.
        EXPECT_STREQ(e.what(), c.error);
    }
}

// The number rows guard against silent conversion: 4294967546 is 2^32 + 250, so cut to 32 bits it
// would pass as the ordinary 250, and 2.9 would become 2. The balance rows leave out the other
// sections of the game configuration, so the bad value has to be reported before a missing section
// is. In the unreadable file the text is 25 characters long, which is why its end is found at
// column 26. The last argument names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    ConfigsInstaller, ConfigsInstallerRefuses,
    ::testing::Values(
        BrokenConfig{"StartingBalanceBeyond32Bits", "config/game_config.json",
                     R"({"currenciesDefaultValues": {"Hard": 0, "Soft": 1e10, "Energy": 50}})",
                     "config/game_config.json: /currenciesDefaultValues/Soft: 10000000000 is out of range for a 32-bit "
                     "integer"},
        BrokenConfig{"StartingBalanceThatWouldWrap", "config/game_config.json",
                     R"({"currenciesDefaultValues": {"Hard": 0, "Soft": 4294967546, "Energy": 50}})",
                     "config/game_config.json: /currenciesDefaultValues/Soft: 4294967546 is out of range for a 32-bit "
                     "integer"},
        BrokenConfig{"FractionalStartingBalance", "config/game_config.json",
                     R"({"currenciesDefaultValues": {"Hard": 0, "Soft": 2.9, "Energy": 50}})",
                     "config/game_config.json: /currenciesDefaultValues/Soft: 2.9 is not a whole number"},
        BrokenConfig{"NegativeStartingBalance", "config/game_config.json",
                     R"({"currenciesDefaultValues": {"Hard": -1, "Soft": 250, "Energy": 50}})",
                     "config/game_config.json: /currenciesDefaultValues/Hard: must not be negative, found -1"},
        BrokenConfig{"MisspeltSection", "config/game_config.json", R"({"currencyDefaultValues": {}})",
                     "config/game_config.json: /currencyDefaultValues: unknown field (known: currenciesDefaultValues, "
                     "smViewConfig, teamServiceConfig, battleConfig, battleMovementConfig, settingsConfig, "
                     "unitClassIconsConfig)"},
        BrokenConfig{"EnergyBeyond32Bits", "config/difficulty_config.json",
                     R"({"_difficultiesParameters": [], "_fullEnergyAmount": 1e10, "_refillEnergyAmount": 0,
                         "_refillEnergyTime": 0, "_rewardRefillEnergyAmount": 50})",
                     "config/difficulty_config.json: /_fullEnergyAmount: 10000000000 is out of range for a 32-bit "
                     "integer"},
        BrokenConfig{"FractionalLevel", "config/difficulty_config.json",
                     R"({"_difficultiesParameters": [{"Level": 2.9, "RewardId": "", "EnvironmentAreaId": "",
                         "EnemyDamage": 1, "EnemyHealthPoints": 1, "EnemiesTeamsIds": [], "BossTeamId": "",
                         "BossRageAmount": 0, "CurrenciesAmount": {"Soft": 1, "Energy": 1},
                         "CurrencyCoefficientFromDamageToEnemy": 0, "CurrencyCoefficientFromDamageToBoss": 0}],
                         "_fullEnergyAmount": 0, "_refillEnergyAmount": 0, "_refillEnergyTime": 0,
                         "_rewardRefillEnergyAmount": 50})",
                     "config/difficulty_config.json: /_difficultiesParameters/0/Level: 2.9 is not a whole number"},
        BrokenConfig{"NegativePrice", "config/progress_config.json",
                     R"({"_levelsProgressParameters": [{"ProgressValue": 1, "Price": -1}], "_tiersProgressParameters": []})",
                     "config/progress_config.json: /_levelsProgressParameters/0/Price: must not be negative, found -1"},
        BrokenConfig{"TableOutsideTheDataFolder", "config/data_sockets.json",
                     R"({"_dataSocketsAssets": [{"type": "CSVDataSocketAsset", "_csvFileTextAssets": ["../secret.csv"],
                         "_separatorSymbol": ",", "_ignorSymbol": "#"}]})",
                     "config/data_sockets.json: /_dataSocketsAssets/0/_csvFileTextAssets/0: the table reference "
                     "\"../secret.csv\" must not leave the data folder"},
        BrokenConfig{"RewardKindWithoutView", "config/rewards_config.json",
                     R"({"_rewards": {"CurrencyReward": {"RewardView": "templates/reward_view.json"},
                         "ItemReward": {"RewardView": ""}, "ComplexReward": {"RewardView": "x"},
                         "RandomReward": {"RewardView": "x"}}})",
                     "config/rewards_config.json: /_rewards/ItemReward/RewardView: a reward kind needs a view "
                     "template"},
        BrokenConfig{"UnknownItemKind", "config/items_config.json",
                     R"({"_items": [{"type": "Chest", "_id": "chest", "_icon": "art/icons/icon_trophy.svg"}]})",
                     "config/items_config.json: /_items/0/type: no kind of item is called \"Chest\" (CardItem, "
                     "CurrencyItem)"},
        BrokenConfig{"UnknownTutorialType", "config/tutorial_settings.json",
                     R"({"tutorialSettingsDatas": [{"isShow": true, "tutorialType": "Shop", "level": 1, "wave": 1}]})",
                     "config/tutorial_settings.json: /tutorialSettingsDatas/0/tutorialType: unknown TutorialType "
                     "'Shop' (known: Spin, Update, NewCharacter, TierUp)"},
        BrokenConfig{"MissingHintTemplate", "config/tutorial_data_config.json",
                     R"({"hintTemplatesData": [{"id": 0, "hintTemplate": "templates/ui/gone.json"}],
                         "tutorialDataByTypes": []})",
                     "config/tutorial_data_config.json: /hintTemplatesData/0/hintTemplate: no template file "
                     "templates/ui/gone.json"},
        BrokenConfig{"UnreadableFile", "config/analytics_config.json", R"({"androidAnalyticsKeys": )",
                     "config/analytics_config.json: /androidAnalyticsKeys: not valid JSON at line 1, column 26: syntax "
                     "error while parsing value - unexpected end of input; expected '[', '{', or a literal"}),
    [](const auto& info) { return std::string(info.param.name); });

// Start-up reads the Rewards table when the container starts; a broken row stops it as a table
// error naming the row and column, before anything is stored.
TEST(ConfigsInstaller, ABrokenRewardsTableStopsTheStart) {
    // The installation has to succeed with the broken table in place; only Start may throw. Hence
    // Install stands outside the try block, where an exception would fail the test.
    test_support::TempDir data;
    CopyShippedConfiguration(data);
    std::string rewards = test_support::ReadFile(data / "tables/Rewards.csv");
    // The fourth field names a reward that the table does not have, and that reference is the
    // error expected below. The row is appended as text, so the shipped file must end with a line
    // break for it to stand on its own line.
    rewards += "Broken_Bundle,ComplexReward,,No_Such_Row,0,0\n";
    test_support::WriteFile(data / "tables/Rewards.csv", rewards);
    engine::loop::MainLoop loop;
    engine::scene::World world;
    engine::scene::ComponentRegistry registry;
    engine::assets::AssetSystem assets(loop, world, registry, data.Path());
    engine::di::Container container("project");
    engine::random::SeededRandom random(1);
    container.BindInstance<engine::random::IRandom>(random);
    container.BindInstance(loop);
    game::shell::ConfigsInstaller::Install(container, assets, &NoEnvironment);
    try {
        container.Start();
        ADD_FAILURE() << "started with a broken Rewards table";
    } catch (const game::balance::TableError& e) {
        // Checks the parts of the issue instead of the message: the table, the key of the broken
        // row itself and the column holding the reference, not the name that could not be found.
        EXPECT_EQ(e.Issue().table, "Rewards");
        EXPECT_EQ(e.Issue().rowKey, "Broken_Bundle");
        EXPECT_EQ(e.Issue().column, "Components");
    }
}

namespace {

// One field of the shipped game configuration's battle sections replaced (or removed, when the
// value is empty).
struct BrokenBattleField {
    const char* name;
    // A JSON pointer from the root of the game configuration, such as /battleConfig/victoryDelay.
    const char* pointer;
    // JSON text, parsed before it is put in, so a string needs its own quotes inside the raw
    // literal.
    const char* value;
    const char* error;
};

// Overloads the printer for the second kind of parameter, for the same reason as the first.
void PrintTo(const BrokenBattleField& c, std::ostream* os) { *os << c.name; }

class BattleConfigRefused : public ::testing::TestWithParam<BrokenBattleField> {};

}  // namespace

// Edits one field of the otherwise complete shipped document, unlike the test above, which
// replaces a whole file. No other section is missing, so the message can only be about the edited
// field.
TEST_P(BattleConfigRefused, NamingTheFileTheFieldAndTheProblem) {
    const BrokenBattleField& c = GetParam();
    test_support::TempDir data;
    CopyShippedConfiguration(data);
    // The ordered variant keeps the keys in the file's order when it is written back; the plain
    // one would sort them.
    auto config = nlohmann::ordered_json::parse(test_support::ReadFile(data / "config/game_config.json"));
    const nlohmann::ordered_json::json_pointer pointer(c.pointer);
    // Removal goes through the enclosing object, since erase takes a key: for
    // /battleConfig/defeatDelay the parent is /battleConfig and the key defeatDelay. Assignment
    // through the pointer replaces a field or adds one that is not there, which is how the
    // misspelt name gets in.
    if (std::string(c.value).empty())
        config[pointer.parent_pointer()].erase(pointer.back());
    else
        config[pointer] = nlohmann::ordered_json::parse(c.value);
    test_support::WriteFile(data / "config/game_config.json", config.dump(2));
    // Only DataError is caught, so a refusal by any other exception type fails the test even if
    // its text is right.
    try {
        Install(data.Path());
        ADD_FAILURE() << "installed with " << c.pointer << " = " << c.value;
    } catch (const engine::data::DataError& e) {
        EXPECT_STREQ(e.what(), c.error);
    }
}

// The misspelt row adds aiDeathDelays while the correct aiDeathDelay stays, so the unknown name is
// the only thing wrong and no missing field can be reported in its place. In the distance row two
// numbers stand where three are needed. The removals cover both levels, a single field and a whole
// section.
INSTANTIATE_TEST_SUITE_P(
    ConfigsInstaller, BattleConfigRefused,
    ::testing::Values(
        BrokenBattleField{"NegativeDelay", "/battleConfig/aiTeamTurnDelay", "-1",
                          "config/game_config.json: /battleConfig/aiTeamTurnDelay: must not be negative, found -1"},
        BrokenBattleField{"DelayAsText", "/battleConfig/victoryDelay", R"("soon")",
                          "config/game_config.json: /battleConfig/victoryDelay: expected a number, found a string"},
        BrokenBattleField{"MissingDelay", "/battleConfig/defeatDelay", "",
                          "config/game_config.json: /battleConfig/defeatDelay: required field is missing"},
        BrokenBattleField{"MisspeltDelay", "/battleConfig/aiDeathDelays", "1",
                          "config/game_config.json: /battleConfig/aiDeathDelays: unknown field (known: comboDelay, "
                          "aiTeamSpawnDelay, aiTeamTurnDelay, aiDeathDelay, victoryDelay, defeatDelay)"},
        BrokenBattleField{"ShortDistance", "/battleMovementConfig/playerMoveDistance", "[0, 6]",
                          "config/game_config.json: /battleMovementConfig/playerMoveDistance: expected [x, y, z], "
                          "found 2 values"},
        BrokenBattleField{"NegativeDuration", "/battleMovementConfig/enemyMoveDuration", "-0.5",
                          "config/game_config.json: /battleMovementConfig/enemyMoveDuration: must not be negative, "
                          "found -0.5"},
        BrokenBattleField{"MissingSection", "/battleMovementConfig", "",
                          "config/game_config.json: /battleMovementConfig: required field is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// The project-wide configurations installed over the shipped data with this store bound.
struct TunedInstall {
    // The order of the members matters: they are constructed from top to bottom, and the asset
    // system is given the loop, the world and the registry declared above it. They are members and
    // not locals so that a test can resolve from the container after the installation.
    engine::loop::MainLoop loop;
    engine::scene::World world;
    engine::scene::ComponentRegistry registry;
    engine::assets::AssetSystem assets{loop, world, registry, REELBOUND_DATA_DIR};
    engine::di::Container container{"project"};
    engine::random::SeededRandom random{1};

    // Binds the caller's store without copying it, so the store must outlive this object; the
    // tests declare it first.
    explicit TunedInstall(engine::storage::IPreferences& preferences) {
        container.BindInstance<engine::random::IRandom>(random);
        container.BindInstance(loop);
        // Bound before the installer runs, so that the stored edits can be found while the
        // configurations are made. The store is optional to the installer: the tests above install
        // without one.
        container.BindInstance<engine::storage::IPreferences>(preferences);
        game::shell::ConfigsInstaller::Install(container, assets, &NoEnvironment);
    }
};

}  // namespace

// The debug panel's stored edits act from the start: the objects everything reads hold them,
// and they are the very objects the panel edits.
TEST(ConfigsInstaller, StoredTuningIsLaidOverTheShippedValuesBeforeAnythingReadsThem) {
    // The container is never started in this test, so the edits must be in force as soon as the
    // installation is done.
    engine::storage::MemoryPreferences preferences;
    preferences.SetString(game::debug::kTuningKey,
                          R"({"battleConfig": {"comboDelay": 0.8}, "slotMachineConfig": {"spinEnergyPrice": 2}})");
    TunedInstall install(preferences);
    auto& c = install.container;
    auto& battle = c.Resolve<game::battle::BattleConfig>();
    auto& machine = c.Resolve<game::slot_machine::SlotMachineConfig>();
    // Compared with a float literal because the stored 0.8 ends up as a float, which is not equal
    // to the double 0.8.
    EXPECT_EQ(battle.comboDelay, 0.8f);
    EXPECT_EQ(battle.aiTeamTurnDelay, 3.0f) << "the fields not edited are the shipped ones";
    EXPECT_EQ(machine.spinEnergyPrice, 2);
    auto& tuning = c.Resolve<game::debug::DebugTuning>();
    // Compares addresses, not values: a copy would hold the same numbers now, but later edits in
    // the panel would not reach the battle. The same goes for the movement and slot machine checks
    // below.
    EXPECT_EQ(&tuning.Values().battle, &battle);
    EXPECT_EQ(&c.Resolve<game::shell::GameConfig>().battleConfig, &battle) << "a section is the whole's own";
    EXPECT_EQ(&tuning.Values().movement, &c.Resolve<game::battle::BattleMovementConfig>());
    EXPECT_EQ(&tuning.Values().slotMachine, &machine);
    // The shipped values are kept apart from the edited ones: 0.6 here while the battle already
    // reads 0.8.
    EXPECT_EQ(tuning.ShippedValues().battle.comboDelay, 0.6f);
    // Only the two edited fields are listed, not the full sections. The number also reads 0.8 as
    // it was stored; taken back from the float it would print with a longer run of digits.
    EXPECT_EQ(tuning.Edits().AsJson().dump(),
              R"({"battleConfig":{"comboDelay":0.8},"slotMachineConfig":{"spinEnergyPrice":2}})");
}

// Edits the readers refuse are never used: the shipped values apply, the text is set aside.
TEST(ConfigsInstaller, StoredTuningTheReadersRefuseIsKeptAsUnreadableAndTheShippedValuesApply) {
    struct Case {
        const char* stored;
        // A part of the expected log line, not all of it; the search is for an error that contains
        // it.
        const char* logged;
    };
    // The fourth case shows that the edits stand or fall together: its comboDelay of 0.8 is valid,
    // yet the bad matrix beside it discards that too, and the battle must still read 0.6. The last
    // one is a misspelt field, refused as it would be in the file itself.
    for (const Case& t : {
             Case{R"({"battleConfig": {"comboDelay": -1}})",
                  "DEBUG/TUNING over config/game_config.json: /battleConfig/comboDelay: must not be negative"},
             Case{R"({"battleMovementConfig": {"playerMoveDistance": [0, 6]}})", "expected [x, y, z]"},
             Case{R"({"slotMachineConfig": {"spinEnergyPrice": "cheap"}})",
                  "DEBUG/TUNING over config/slot_machine_config.json: /spinEnergyPrice"},
             Case{R"({"battleConfig": {"comboDelay": 0.8}, "slotMachineConfig": {"comboMultiplierMatrix": 1}})",
                  "/comboMultiplierMatrix"},
             Case{R"({"battleConfig": {"comboDelai": 0.8}})", "/battleConfig/comboDelai: unknown field"},
         }) {
        SCOPED_TRACE(t.stored);
        // A new store for each case, so that text set aside by one cannot satisfy the check of the
        // next.
        engine::storage::MemoryPreferences preferences;
        preferences.SetString(game::debug::kTuningKey, t.stored);
        // Must exist before the installation, which happens in the constructor on the next line
        // and writes the error there.
        engine::log::Capture logged;
        TunedInstall install(preferences);
        // The refusal is logged and not thrown: bad stored edits do not stop the start, while the
        // same mistake in a shipped file does.
        EXPECT_TRUE(logged.Contains(engine::log::Level::Error, t.logged)) << t.logged;
        // These three shipped values are checked in every case, whichever section the bad edit was
        // in.
        EXPECT_EQ(install.container.Resolve<game::battle::BattleConfig>().comboDelay, 0.6f);
        EXPECT_EQ(install.container.Resolve<game::battle::BattleMovementConfig>().playerMoveDistance.z, 6.0f);
        EXPECT_EQ(install.container.Resolve<game::slot_machine::SlotMachineConfig>().spinEnergyPrice, 1);
        // The refused text is stored unchanged under a second key, so nothing the developer
        // entered is lost.
        EXPECT_EQ(preferences.GetString("DEBUG/TUNING.unreadable"), t.stored);
        // The panel begins with no edits, so it agrees with the shipped values that are in use.
        EXPECT_TRUE(install.container.Resolve<game::debug::DebugTuning>().Edits().Empty());
    }
}
