#pragma once
#include "engine/data/field.h"
#include "game/battle/flow/battle_config.h"
#include "game/economy/currencies_default_values.h"
#include "game/economy/roster/team_service_config.h"
#include "game/services/settings_config.h"
#include "game/slot_machine/sm_view_config.h"
#include "game/ui/character_info/unit_class_icons_config.h"

namespace game::shell {

// The game configuration file: the starting balances, the reels' timing, the roster's defaults,
// the battle's pauses and distances, the settings' defaults and the class icons. The services
// each read their own section; the installer binds every section beside this whole.
struct GameConfig {
    economy::CurrenciesDefaultValues currenciesDefaultValues;
    slot_machine::SMViewConfig smViewConfig;
    economy::TeamServiceConfig teamServiceConfig;
    battle::BattleConfig battleConfig;
    battle::BattleMovementConfig battleMovementConfig;
    services::SettingsConfig settingsConfig;
    ui::UnitClassIconsConfig unitClassIconsConfig;

    static GameConfig FromRecord(const engine::data::Field& root) {
        root.RejectUnknown({"currenciesDefaultValues", "smViewConfig", "teamServiceConfig", "battleConfig",
                            "battleMovementConfig", "settingsConfig", "unitClassIconsConfig"});
        return GameConfig{economy::CurrenciesDefaultValues::FromRecord(root["currenciesDefaultValues"]),
                          slot_machine::SMViewConfig::FromRecord(root["smViewConfig"]),
                          economy::TeamServiceConfig::FromRecord(root["teamServiceConfig"]),
                          battle::BattleConfig::FromRecord(root["battleConfig"]),
                          battle::BattleMovementConfig::FromRecord(root["battleMovementConfig"]),
                          services::SettingsConfig::FromRecord(root["settingsConfig"]),
                          ui::UnitClassIconsConfig::FromRecord(root["unitClassIconsConfig"])};
    }
};

}  // namespace game::shell
