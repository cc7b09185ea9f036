#include "game/shell/configs_installer.h"

#include <filesystem>
#include <memory>

#include "game/balance/balance_tables.h"
#include "game/balance/base_data_service_installer.h"
#include "game/balance/characters_config.h"
#include "game/balance/difficulty_config.h"
#include "game/balance/enemies_config.h"
#include "game/balance/progress_config.h"
#include "game/economy/currencies_default_values.h"
#include "game/services/ads_config.h"
#include "game/shell/privacy_notice_config.h"

namespace game::shell {

namespace {

template <class T>
T& BindOwned(engine::di::Container& container, T value) {
    auto owned = std::make_unique<T>(std::move(value));
    T& ref = *owned;
    container.BindInstance(std::move(owned));
    return ref;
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
    // RemoteConfigDefaults and AudioConfig come with remote configuration and sound.
    BindOwned(c, assets.ReadConfigNow("config/analytics_config.json", [&](const engine::data::Field& root) {
        return services::AnalyticsConfig::FromRecord(root, getEnv);
    }));
    BindOwned(c, assets.ReadConfigNow("config/privacy_notice_config.json", &PrivacyNoticeConfig::FromRecord));
    // GameConfig holds the starting balances among its sections; the rest come with their systems.
    BindOwned(c, assets.ReadConfigNow("config/game_config.json", [](const engine::data::Field& root) {
        root.RejectUnknown({"currenciesDefaultValues"});
        return economy::CurrenciesDefaultValues::FromRecord(root["currenciesDefaultValues"]);
    }));
    // SlotMachineConfig comes with the slot machine.
    auto& characters =
        BindOwned(c, assets.ReadConfigNow("config/characters_config.json", &balance::CharactersConfig::FromRecord));
    auto& enemies =
        BindOwned(c, assets.ReadConfigNow("config/enemies_config.json", &balance::EnemiesConfig::FromRecord));
    auto& difficulty =
        BindOwned(c, assets.ReadConfigNow("config/difficulty_config.json", &balance::DifficultyConfig::FromRecord));
    auto& progress =
        BindOwned(c, assets.ReadConfigNow("config/progress_config.json", &balance::ProgressConfig::FromRecord));
    // ItemsConfig, RewardsConfig, UnitsConfig, FormationConfig, ProgressBarsConfig,
    // EffectDisplayConfig, ToastsConfig, BossRageConfig, EnvironmentConfig, TutorialDataConfig and
    // TutorialSettings come with the roster, rewards, battle field, feedback views and tutorials.

    // Each reads its rows from the table data service when the container starts.
    c.QueueForInject(characters);
    c.QueueForInject(enemies);
    c.QueueForInject(difficulty);
    c.QueueForInject(progress);
    // Then the references between the tables, which need all four.
    c.QueueForInject(BindOwned(c, balance::BalanceTablesCheck{}));
}

}  // namespace game::shell
