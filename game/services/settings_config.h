#pragma once
#include "engine/data/field.h"

namespace game::services {

// What a new installation starts with (GameConfig's "settingsConfig"), designer-set.
struct SettingsConfig {
    bool vibrationStatus = true;
    bool audioStatus = true;
    bool sfxStatus = true;

    // {"vibrationStatus":true,"audioStatus":true,"sfxStatus":true}; each one a bool.
    static SettingsConfig FromRecord(const engine::data::Field& record);
};

}  // namespace game::services
