#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/di/inject.h"
#include "game/persistence/abstract_data_container.h"
#include "game/services/i_audio_service.h"
#include "game/services/i_settings_service.h"
#include "game/services/i_vibration_service.h"
#include "game/services/settings_config.h"

namespace game::services {

// The player's three switches, persisted under "SETTINGS/FLAGS" as
// {"VIBRATION":true,"MUSIC":false,"SFX":true}, and applied to the vibration and audio services on
// load and on every change.
class SettingsService final : public persistence::AbstractDataContainer, public ISettingsService {
public:
    using Inject = engine::di::Inject<persistence::DataContainersEvent&, IVibrationService&, IAudioService&,
                                      const SettingsConfig&>;
    using Interfaces = engine::di::Interfaces<ISettingsService>;

    static constexpr std::string_view kVibrationFlag = "VIBRATION";
    static constexpr std::string_view kMusicFlag = "MUSIC";
    static constexpr std::string_view kSFXFlag = "SFX";

    SettingsService(persistence::DataContainersEvent& events, IVibrationService& vibrationService,
                    IAudioService& audioService, const SettingsConfig& gameConfig);

    std::string Key() const override { return "SETTINGS/FLAGS"; }
    std::string ToJson() const override;
    // An empty text is a new installation. A text that is no JSON object throws (the registry keeps
    // it aside and comes back with an empty one). A flag that is missing or no bool takes the
    // designer default, and the repaired flags are written back at once.
    void FromJson(const std::string& value) override;

    void SetVibrationStatus(bool isEnabled) override;
    void SetMusicStatus(bool isEnabled) override;
    void SetSfxStatus(bool isEnabled) override;
    bool GetVibrationStatus() const override;
    bool GetMusicStatus() const override;
    bool GetSfxStatus() const override;

    const std::map<std::string, bool, std::less<>>& Flags() const { return _flags; }

private:
    IVibrationService& _vibrationService;
    IAudioService& _audioService;
    const SettingsConfig& _gameConfig;
    std::map<std::string, bool, std::less<>> _flags;
};

}  // namespace game::services
