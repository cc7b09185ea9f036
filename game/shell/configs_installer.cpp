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
T& BindOwned(engine::di::Container& container, T value) {
    auto owned = std::make_unique<T>(std::move(value));
    T& ref = *owned;
    container.BindInstance(std::move(owned));
    return ref;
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

    // Lenient like every SDK's settings: a bad field logs an error and takes its default.
    BindOwned(c, assets.ReadConfigNow("config/ads_config.json", &services::AdsConfig::FromRecord));
    BindOwned(c, assets.ReadConfigNow(std::string(services::kAudioConfigFile), &services::AudioConfig::FromRecord));
    BindOwned(c, assets.ReadConfigNow("config/remote_config_defaults.json", &services::RemoteConfigDefaults::FromRecord));
    BindOwned(c, assets.ReadConfigNow("config/analytics_config.json", [&](const engine::data::Field& root) {
        return services::AnalyticsConfig::FromRecord(root, getEnv);
    }));
    const auto& privacy =
        BindOwned(c, assets.ReadConfigNow("config/privacy_notice_config.json", &PrivacyNoticeConfig::FromRecord));
    // The settings screen opens the same two links.
    BindOwned(c, ui::SettingsLinks{privacy.PrivacyPolicy(), privacy.TermsOfUse()});
    // GameConfig holds the starting balances, the reels' timing, the roster's defaults and the
    // battle's pauses and distances among its sections. One read gives them all.
    struct GameConfigSections {
        economy::CurrenciesDefaultValues defaults;
        slot_machine::SMViewConfig smView;
        economy::TeamServiceConfig team;
        battle::BattleConfig battle;
        battle::BattleMovementConfig battleMovement;
        services::SettingsConfig settings;
        ui::UnitClassIconsConfig classIcons;
    };
    const auto readGameConfig = [](const engine::data::Field& root) {
        root.RejectUnknown({"currenciesDefaultValues", "smViewConfig", "teamServiceConfig", "battleConfig",
                            "battleMovementConfig", "settingsConfig", "unitClassIconsConfig"});
        return GameConfigSections{economy::CurrenciesDefaultValues::FromRecord(root["currenciesDefaultValues"]),
                                  slot_machine::SMViewConfig::FromRecord(root["smViewConfig"]),
                                  economy::TeamServiceConfig::FromRecord(root["teamServiceConfig"]),
                                  battle::BattleConfig::FromRecord(root["battleConfig"]),
                                  battle::BattleMovementConfig::FromRecord(root["battleMovementConfig"]),
                                  services::SettingsConfig::FromRecord(root["settingsConfig"]),
                                  ui::UnitClassIconsConfig::FromRecord(root["unitClassIconsConfig"])};
    };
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
    auto gameConfig = readGameConfig(gameRoot);
    debug::DebugTuning::Shipped shipped{gameConfig.battle, gameConfig.battleMovement,
                                        readSlotMachineConfig(slotMachineRoot)};
    slot_machine::SlotMachineConfig slotMachineConfig = shipped.slotMachine;
    // Without a store (a tool on the shipped data) there is no tuning to lay over them.
    auto* preferences = c.TryResolve<engine::storage::IPreferences>();
    debug::TuningEdits tuning = preferences ? debug::TuningEdits::Load(*preferences) : debug::TuningEdits{};
    if (!tuning.Empty()) {
        try {
            auto tunedGame = readGameConfig(tuning.ApplyTo(debug::kGameConfigFile, gameRoot));
            auto tunedSlotMachine =
                readSlotMachineConfig(tuning.ApplyTo(slot_machine::kSlotMachineConfigFile, slotMachineRoot));
            gameConfig = std::move(tunedGame);
            slotMachineConfig = std::move(tunedSlotMachine);
            engine::log::Info(debug::log_texts::kTuningApplied, debug::kTuningKey, tuning.AsJson().dump());
        } catch (const engine::data::DataError& e) {
            tuning.Reject(*preferences, e.what());
        }
    }
    BindOwned(c, std::move(gameConfig.defaults));
    BindOwned(c, std::move(gameConfig.smView));
    BindOwned(c, std::move(gameConfig.team));
    auto& battleConfig = BindOwned(c, std::move(gameConfig.battle));
    auto& battleMovementConfig = BindOwned(c, std::move(gameConfig.battleMovement));
    BindOwned(c, std::move(gameConfig.settings));
    // A class icon the art folder lacks stops start-up here, not the character window later.
    if (auto problems = ui::CheckClassIcons(gameConfig.classIcons, dataRoot); !problems.empty()) {
        for (const auto& p : problems) engine::log::Error(log_texts::kContentError, p.what());
        throw problems.front();
    }
    BindOwned(c, std::move(gameConfig.classIcons));
    BindOwned(c, assets.ReadConfigNow(std::string(ui::kMainMenuTabsConfigFile), &ui::MainMenuTabsConfig::FromRecord));
    // The defeat screen's hints: a missing picture stops start-up here.
    BindOwned(c, assets.ReadConfigNow(std::string(ui::kLooseScreenConfigFile), [&](const engine::data::Field& root) {
        return ui::LooseScreenConfig::FromRecord(root, &dataRoot);
    }));
    auto& liveSlotMachineConfig = BindOwned(c, std::move(slotMachineConfig));
    if (preferences)
        BindOwned(c, debug::DebugTuning({battleConfig, battleMovementConfig, liveSlotMachineConfig},
                                        std::move(shipped), *preferences, dataRoot));
    auto& characters =
        BindOwned(c, assets.ReadConfigNow("config/characters_config.json", &balance::CharactersConfig::FromRecord));
    auto& enemies =
        BindOwned(c, assets.ReadConfigNow("config/enemies_config.json", &balance::EnemiesConfig::FromRecord));
    auto& difficulty =
        BindOwned(c, assets.ReadConfigNow("config/difficulty_config.json", &balance::DifficultyConfig::FromRecord));
    auto& progress =
        BindOwned(c, assets.ReadConfigNow("config/progress_config.json", &balance::ProgressConfig::FromRecord));
    // The ability definitions, with the attack kinds registered as check-content registers them;
    // the unit definitions name them.
    auto& kinds = BindOwned(c, combat::content::AbilityKindRegistry{});
    combat::RegisterAttackKinds(kinds, combat::AttackKindContext{c.Resolve<engine::random::IRandom>(),
                                                             c.Resolve<engine::loop::MainLoop>().Tasks()});
    const auto& abilities = BindOwned(c, combat::content::LoadAbilityFolder(dataRoot / "abilities", kinds));
    BindOwned(c, assets.ReadConfigNow("config/items_config.json", &economy::ItemsConfig::FromRecord));
    auto& rewards =
        BindOwned(c, assets.ReadConfigNow("config/rewards_config.json", &economy::RewardsConfig::FromRecord));
    const auto& units = BindOwned(c, battle::UnitsConfig::Load(dataRoot, abilities));
    CheckUnitModelsAtStart(c, dataRoot, abilities, units);
    // An area that shows more chunks than it has stops start-up here, not the strip mid-battle.
    BindOwned(c, assets.ReadConfigNow(std::string(battle::kEnvironmentConfigFile), &battle::EnvironmentConfig::FromRecord));
    // The battle feedback's views; the services themselves live in the battle's container.
    BindOwned(c, assets.ReadConfigNow(std::string(ui::feedback::kToastsConfigFile), &ui::feedback::ToastsConfig::FromRecord));
    BindOwned(c, assets.ReadConfigNow(std::string(ui::feedback::kProgressBarsConfigFile),
                                      &ui::feedback::ProgressBarsConfig::FromRecord));
    BindOwned(c, assets.ReadConfigNow(std::string(ui::feedback::kEffectDisplayConfigFile),
                                      &ui::feedback::EffectDisplayConfig::FromRecord));
    // Where the teams stand: a bad formation stops start-up here.
    BindOwned(c, assets.ReadConfigNow(std::string(battle::kFormationConfigFile), &battle::FormationConfig::FromRecord));
    // The boss rage bar's template, made with the battle.
    BindOwned(c, assets.ReadConfigNow(std::string(battle::kBossRageConfigFile), &battle::BossRageConfig::FromRecord));
    // The tutorial steps and their gates: a bad field stops start-up like any other; a second
    // entry of a step is read past with a warning (the first wins).
    const auto& tutorials =
        BindOwned(c, assets.ReadConfigNow(std::string(ui::kTutorialDataConfigFile), [&](const engine::data::Field& root) {
            auto config = ui::TutorialDataConfig::FromRecord(root);
            if (auto problems = ui::CheckTutorialHintTemplates(root, dataRoot); !problems.empty()) throw problems.front();
            return config;
        }));
    for (const auto& w : tutorials.warnings) engine::log::Warning(log_texts::kContentWarning, w.what());
    BindOwned(c, assets.ReadConfigNow(std::string(ui::kTutorialSettingsFile), &ui::TutorialSettings::FromRecord));
    // The team screen's cards and element badges.
    BindOwned(c, assets.ReadConfigNow(std::string(ui::team::kCharacterCardPoolConfigFile),
                                      &ui::team::CharacterCardPoolConfig::FromRecord));
    BindOwned(c, assets.ReadConfigNow(std::string(ui::team::kTeamElementsViewConfigFile),
                                      &ui::team::TeamElementsViewConfig::FromRecord));

    // Each reads its rows from the table data service when the container starts.
    c.QueueForInject(characters);
    c.QueueForInject(enemies);
    c.QueueForInject(difficulty);
    c.QueueForInject(progress);
    c.QueueForInject(rewards);
    // Then the references between the tables, which need all of them.
    c.QueueForInject(BindOwned(c, balance::BalanceTablesCheck{}));
    c.QueueForInject(BindOwned(c, economy::RewardsTablesCheck{}));
}

}  // namespace game::shell
