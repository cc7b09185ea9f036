/*
 * Keeps the three player switches in plain fields, so a getter returns what the matching setter
 * last stored, or true before the first call. A change goes no further than the field: no other
 * service is told.
 */
#pragma once
#include "engine/di/inject.h"
#include "game/services/i_settings_service.h"

namespace game::services {

// Stand-in until the settings are built: every switch on, kept in memory only.
class SettingsServiceStandIn final : public ISettingsService {
public:
    using Interfaces = engine::di::Interfaces<ISettingsService>;
    void SetVibrationStatus(bool isEnabled) override { _vibration = isEnabled; }
    void SetMusicStatus(bool isEnabled) override { _music = isEnabled; }
    void SetSfxStatus(bool isEnabled) override { _sfx = isEnabled; }
    bool GetVibrationStatus() const override { return _vibration; }
    bool GetMusicStatus() const override { return _music; }
    bool GetSfxStatus() const override { return _sfx; }

private:
    bool _vibration = true;
    bool _music = true;
    bool _sfx = true;
};

}  // namespace game::services
