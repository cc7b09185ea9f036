#include "game/shell/configs_installer.h"

#include <memory>

#include "game/balance/balance_tables.h"
#include "game/balance/base_data_service_installer.h"
#include "game/balance/characters_config.h"
#include "game/balance/config_json.h"
#include "game/balance/difficulty_config.h"
#include "game/balance/enemies_config.h"
#include "game/balance/progress_config.h"
#include "game/economy/currencies_default_values.h"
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

void ConfigsInstaller::Install(engine::di::Container& c, const std::filesystem::path& dataRoot,
                               services::AnalyticsConfig::EnvironmentReader getEnv) {
    const std::filesystem::path config = dataRoot / "config";
    balance::BaseDataServiceInstaller::Load(config / "data_sockets.json", dataRoot).InstallBindings(c);

    // AdsConfig, RemoteConfigDefaults and AudioConfig come with advertising, remote configuration
    // and sound.
    BindOwned(c, services::AnalyticsConfig::LoadFromFile(config / "analytics_config.json", getEnv));
    BindOwned(c, PrivacyNoticeConfig::LoadFromFile(config / "privacy_notice_config.json"));
    // GameConfig holds the starting balances among its sections; the rest come with their systems.
    const auto gameConfig = balance::ReadConfigJson(config / "game_config.json");
    BindOwned(c, economy::CurrenciesDefaultValues::FromJson(
                     balance::RequireField<nlohmann::json>(gameConfig, "currenciesDefaultValues", "game_config.json"),
                     "game_config.json currenciesDefaultValues"));
    // SlotMachineConfig comes with the slot machine.
    auto& characters = BindOwned(c, balance::CharactersConfig::LoadFromFile(config / "characters_config.json"));
    auto& enemies = BindOwned(c, balance::EnemiesConfig::LoadFromFile(config / "enemies_config.json"));
    auto& difficulty = BindOwned(c, balance::DifficultyConfig::LoadFromFile(config / "difficulty_config.json"));
    auto& progress = BindOwned(c, balance::ProgressConfig::LoadFromFile(config / "progress_config.json"));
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
