#include "game/shell/configs_installer.h"

#include <filesystem>
#include <memory>
#include <utility>

#include "engine/loop/main_loop.h"
#include "game/balance/balance_tables.h"
#include "game/balance/base_data_service_installer.h"
#include "game/balance/characters_config.h"
#include "game/balance/difficulty_config.h"
#include "game/balance/enemies_config.h"
#include "game/balance/progress_config.h"
#include "engine/animation/animator_controller_library.h"
#include "engine/data/data_error.h"
#include "engine/log/log.h"
#include "engine/storage/preferences.h"
#include "engine/scene/component_registry.h"
#include "game/battle/units_check.h"
#include "game/battle/environment/environment_config.h"
#include "game/battle/flow/battle_config.h"
#include "game/battle/flow/boss_rage_config.h"
#include "game/battle/formation/formation_config.h"
#include "game/battle/units_config.h"
#include "game/shell/game_config.h"
#include "game/shell/log_texts.h"
#include "game/combat/attacks/attack_kinds.h"
#include "game/combat/content/ability_loader.h"
#include "game/debug/debug_tuning.h"
#include "game/debug/log_texts.h"
#include "game/economy/currencies_default_values.h"
#include "game/economy/items/items_config.h"
#include "game/economy/rewards/rewards_config.h"
#include "game/economy/rewards/rewards_validation.h"
#include "game/economy/roster/team_service_config.h"
#include "game/services/audio_config.h"
#include "game/ui/settings/settings_links.h"
#include "game/services/remote_config_defaults.h"
#include "game/services/ads_config.h"
#include "game/services/settings_config.h"
#include "game/shell/privacy_notice_config.h"
#include "game/slot_machine/slot_machine_content_check.h"
#include "game/slot_machine/sm_view_config.h"
#include "game/ui/character_info/character_info_content_check.h"
#include "game/ui/character_info/unit_class_icons_config.h"
#include "game/ui/main_menu/main_menu_content_check.h"
#include "game/ui/main_menu/main_menu_tabs_config.h"
#include "game/ui/results/loose_screen_config.h"
#include "game/ui/feedback/feedback_configs.h"
#include "game/ui/tutorials/tutorial_config.h"
#include "game/ui/team/character_card_pool.h"
#include "game/ui/team/team_elements_view_config.h"

namespace game::shell {

namespace {

template <class T>
std::unique_ptr<T> Own(T value) {
    return std::make_unique<T>(std::move(value));
}

// Hands an owned configuration to the container and keeps a reference to it.
template <class T>
T& BindOwned(engine::di::Container& container, std::unique_ptr<T> owned) {
    T& ref = *owned;
    container.BindInstance(std::move(owned));
    return ref;
}

template <class T>
T& BindOwned(engine::di::Container& container, T value) {
    return BindOwned(container, Own(std::move(value)));
}

// The models check-content checks: a model, anchor or controller the units cannot use stops
// start-up (every problem in the log, the first one thrown).
void CheckUnitModelsAtStart(engine::di::Container& c, const std::filesystem::path& dataRoot,
                            const combat::content::AbilityLibrary& abilities, const battle::UnitsConfig& units) {
    battle::UnitsCheckInput input;
    input.dataRoot = dataRoot;
    input.abilities = &abilities;
    input.components = c.TryResolve<engine::scene::ComponentRegistry>();
    input.animations = c.TryResolve<engine::animation::AnimatorControllerLibrary>();
    input.templates = c.TryResolve<engine::scene::TemplateReader>();
    std::vector<engine::data::DataError> problems;
    battle::CheckUnitModels(
        units, input, [&](const engine::data::DataError& e) { problems.push_back(e); },
        [](const engine::data::DataError& e) { engine::log::Warning(log_texts::kContentWarning, e.what()); });
    if (problems.empty()) return;
    for (const auto& p : problems) engine::log::Error(log_texts::kContentError, p.what());
    throw problems.front();
}

}  // namespace

void ConfigsInstaller::Install(engine::di::Container& c, engine::assets::AssetSystem& assets,
                               services::AnalyticsConfig::EnvironmentReader getEnv) {
    const std::filesystem::path dataRoot = assets.DataRoot();
    assets
        .ReadConfigNow("config/data_sockets.json",
                       [&](const engine::data::Field& root) {
                           return balance::BaseDataServiceInstaller::FromRecord(
                               root, [&](std::string_view reference) { return dataRoot / reference; });
                       })
        .InstallBindings(c);

    // Everything is read before anything is bound, in the order the files have always been read,
    // so that of two broken files the same one is named first.
    // Lenient like every SDK's settings: a bad field logs an error and takes its default.
    auto ads = Own(assets.ReadConfigNow("config/ads_config.json", &services::AdsConfig::FromRecord));
    auto audio = Own(assets.ReadConfigNow(std::string(services::kAudioConfigFile), &services::AudioConfig::FromRecord));
    auto remoteDefaults =
        Own(assets.ReadConfigNow("config/remote_config_defaults.json", &services::RemoteConfigDefaults::FromRecord));
    auto analytics = Own(assets.ReadConfigNow("config/analytics_config.json", [&](const engine::data::Field& root) {
        return services::AnalyticsConfig::FromRecord(root, getEnv);
    }));
    auto privacy = Own(assets.ReadConfigNow("config/privacy_notice_config.json", &PrivacyNoticeConfig::FromRecord));
    const auto readSlotMachineConfig = [&](const engine::data::Field& root) {
        return slot_machine::ReadSlotMachineConfig(root, dataRoot);
    };
    const auto rootOf = [&](std::string_view file) {
        return assets.ReadConfigNow(std::string(file), [](const engine::data::Field& root) { return root; });
    };
    // The debug panel's tuning is laid over the shipped game and slot machine configurations
    // before anything reads them. The shipped files are read as they are first, so that a fault
    // of theirs stays a content error; edits the readers refuse are set aside, never used.
    const engine::data::Field gameRoot = rootOf(debug::kGameConfigFile);
    const engine::data::Field slotMachineRoot = rootOf(slot_machine::kSlotMachineConfigFile);
    auto gameConfig = Own(GameConfig::FromRecord(gameRoot));
    debug::DebugTuning::Shipped shipped{gameConfig->battleConfig, gameConfig->battleMovementConfig,
                                        readSlotMachineConfig(slotMachineRoot)};
    auto slotMachineConfig = Own(shipped.slotMachine);
    // Without a store (a tool on the shipped data) there is no tuning to lay over them.
    auto* preferences = c.TryResolve<engine::storage::IPreferences>();
    debug::TuningEdits tuning = preferences ? debug::TuningEdits::Load(*preferences) : debug::TuningEdits{};
    if (!tuning.Empty()) {
        try {
            auto tunedGame = GameConfig::FromRecord(tuning.ApplyTo(debug::kGameConfigFile, gameRoot));
            auto tunedSlotMachine =
                readSlotMachineConfig(tuning.ApplyTo(slot_machine::kSlotMachineConfigFile, slotMachineRoot));
            *gameConfig = std::move(tunedGame);
            *slotMachineConfig = std::move(tunedSlotMachine);
            engine::log::Info(debug::log_texts::kTuningApplied, debug::kTuningKey, tuning.AsJson().dump());
        } catch (const engine::data::DataError& e) {
            tuning.Reject(*preferences, e.what());
        }
    }
    // The panel edits the very objects the game reads, so it holds them before they are bound.
    std::unique_ptr<debug::DebugTuning> debugTuning;
    if (preferences)
        debugTuning = std::make_unique<debug::DebugTuning>(
            debug::TuningValues{gameConfig->battleConfig, gameConfig->battleMovementConfig, *slotMachineConfig},
            std::move(shipped), *preferences, dataRoot);
    // A class icon the art folder lacks stops start-up here, not the character window later.
    if (auto problems = ui::CheckClassIcons(gameConfig->unitClassIconsConfig, dataRoot); !problems.empty()) {
        for (const auto& p : problems) engine::log::Error(log_texts::kContentError, p.what());
        throw problems.front();
    }
    auto mainMenuTabs =
        Own(assets.ReadConfigNow(std::string(ui::kMainMenuTabsConfigFile), &ui::MainMenuTabsConfig::FromRecord));
    // The defeat screen's hints: a missing picture stops start-up here.
    auto looseScreen =
        Own(assets.ReadConfigNow(std::string(ui::kLooseScreenConfigFile), [&](const engine::data::Field& root) {
            return ui::LooseScreenConfig::FromRecord(root, &dataRoot);
        }));
    auto characters = Own(assets.ReadConfigNow("config/characters_config.json", &balance::CharactersConfig::FromRecord));
    auto enemies = Own(assets.ReadConfigNow("config/enemies_config.json", &balance::EnemiesConfig::FromRecord));
    auto difficulty = Own(assets.ReadConfigNow("config/difficulty_config.json", &balance::DifficultyConfig::FromRecord));
    auto progress = Own(assets.ReadConfigNow("config/progress_config.json", &balance::ProgressConfig::FromRecord));
    // The ability definitions, with the attack kinds registered as check-content registers them;
    // the unit definitions name them.
    auto kinds = std::make_unique<combat::content::AbilityKindRegistry>();
    combat::RegisterAttackKinds(*kinds, combat::AttackKindContext{c.Resolve<engine::random::IRandom>(),
                                                              c.Resolve<engine::loop::MainLoop>().Tasks()});
    auto abilities = Own(combat::content::LoadAbilityFolder(dataRoot / "abilities", *kinds));
    auto items = Own(assets.ReadConfigNow("config/items_config.json", &economy::ItemsConfig::FromRecord));
    auto rewards = Own(assets.ReadConfigNow("config/rewards_config.json", &economy::RewardsConfig::FromRecord));
    auto units = Own(battle::UnitsConfig::Load(dataRoot, *abilities));
    CheckUnitModelsAtStart(c, dataRoot, *abilities, *units);
    // An area that shows more chunks than it has stops start-up here, not the strip mid-battle.
    auto environment = Own(
        assets.ReadConfigNow(std::string(battle::kEnvironmentConfigFile), &battle::EnvironmentConfig::FromRecord));
    // The battle feedback's views; the services themselves live in the Main scene's container.
    auto toasts = Own(
        assets.ReadConfigNow(std::string(ui::feedback::kToastsConfigFile), &ui::feedback::ToastsConfig::FromRecord));
    auto progressBars = Own(assets.ReadConfigNow(std::string(ui::feedback::kProgressBarsConfigFile),
                                                 &ui::feedback::ProgressBarsConfig::FromRecord));
    auto effectDisplay = Own(assets.ReadConfigNow(std::string(ui::feedback::kEffectDisplayConfigFile),
                                                  &ui::feedback::EffectDisplayConfig::FromRecord));
    // Where the teams stand: a bad formation stops start-up here.
    auto formation =
        Own(assets.ReadConfigNow(std::string(battle::kFormationConfigFile), &battle::FormationConfig::FromRecord));
    // The boss rage bar's template, made with the battle.
    auto bossRage =
        Own(assets.ReadConfigNow(std::string(battle::kBossRageConfigFile), &battle::BossRageConfig::FromRecord));
    // The tutorial steps and their gates: a bad field stops start-up like any other; a second
    // entry of a step is read past with a warning (the first wins).
    auto tutorialData =
        Own(assets.ReadConfigNow(std::string(ui::kTutorialDataConfigFile), [&](const engine::data::Field& root) {
            auto config = ui::TutorialDataConfig::FromRecord(root);
            if (auto problems = ui::CheckTutorialHintTemplates(root, dataRoot); !problems.empty()) throw problems.front();
            return config;
        }));
    for (const auto& w : tutorialData->warnings) engine::log::Warning(log_texts::kContentWarning, w.what());
    auto tutorialSettings =
        Own(assets.ReadConfigNow(std::string(ui::kTutorialSettingsFile), &ui::TutorialSettings::FromRecord));
    auto cardPool = Own(assets.ReadConfigNow(std::string(ui::team::kCharacterCardPoolConfigFile),
                                             &ui::team::CharacterCardPoolConfig::FromRecord));
    auto teamElements = Own(assets.ReadConfigNow(std::string(ui::team::kTeamElementsViewConfigFile),
                                                 &ui::team::TeamElementsViewConfig::FromRecord));

    // The 22 configuration assets, in the order the game has always bound them.
    BindOwned(c, std::move(ads));
    BindOwned(c, std::move(analytics));
    BindOwned(c, std::move(remoteDefaults));
    BindOwned(c, std::move(audio));
    const auto& privacyNotice = BindOwned(c, std::move(privacy));
    auto& game = BindOwned(c, std::move(gameConfig));
    BindOwned(c, std::move(slotMachineConfig));
    auto& charactersConfig = BindOwned(c, std::move(characters));
    auto& enemiesConfig = BindOwned(c, std::move(enemies));
    auto& difficultyConfig = BindOwned(c, std::move(difficulty));
    auto& progressConfig = BindOwned(c, std::move(progress));
    BindOwned(c, std::move(items));
    auto& rewardsConfig = BindOwned(c, std::move(rewards));
    BindOwned(c, std::move(units));
    BindOwned(c, std::move(formation));
    BindOwned(c, std::move(progressBars));
    BindOwned(c, std::move(effectDisplay));
    BindOwned(c, std::move(toasts));
    BindOwned(c, std::move(bossRage));
    BindOwned(c, std::move(environment));
    BindOwned(c, std::move(tutorialData));
    BindOwned(c, std::move(tutorialSettings));

    // Each service reads its own section of the game configuration.
    c.BindInstance(game.currenciesDefaultValues);
    c.BindInstance(game.smViewConfig);
    c.BindInstance(game.teamServiceConfig);
    c.BindInstance(game.battleConfig);
    c.BindInstance(game.battleMovementConfig);
    c.BindInstance(game.settingsConfig);
    c.BindInstance(game.unitClassIconsConfig);
    // The settings screen opens the same two links as the privacy notice.
    BindOwned(c, ui::SettingsLinks{privacyNotice.PrivacyPolicy(), privacyNotice.TermsOfUse()});
    BindOwned(c, std::move(mainMenuTabs));
    BindOwned(c, std::move(looseScreen));
    // The team screen's cards and element badges.
    BindOwned(c, std::move(cardPool));
    BindOwned(c, std::move(teamElements));
    // The units' abilities and the attack kinds they are made of.
    BindOwned(c, std::move(kinds));
    BindOwned(c, std::move(abilities));
    if (debugTuning) BindOwned(c, std::move(debugTuning));

    // Each reads its rows from the table data service when the container starts.
    c.QueueForInject(charactersConfig);
    c.QueueForInject(enemiesConfig);
    c.QueueForInject(difficultyConfig);
    c.QueueForInject(progressConfig);
    c.QueueForInject(rewardsConfig);
    // Then the references between the tables, which need all of them.
    c.QueueForInject(BindOwned(c, balance::BalanceTablesCheck{}));
    c.QueueForInject(BindOwned(c, economy::RewardsTablesCheck{}));
}

}  // namespace game::shell
