/*
 * Reads the three starting switches strictly: reader errors are not caught here, so they reach the
 * caller instead of being replaced by defaults.
 */
#include "game/services/settings_config.h"

namespace game::services {

SettingsConfig SettingsConfig::FromRecord(const engine::data::Field& record) {
    record.RejectUnknown({"vibrationStatus", "audioStatus", "sfxStatus"});
    SettingsConfig config;
    config.vibrationStatus = record["vibrationStatus"].AsBool();
    config.audioStatus = record["audioStatus"].AsBool();
    config.sfxStatus = record["sfxStatus"].AsBool();
    return config;
}

}  // namespace game::services
