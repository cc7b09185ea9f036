/*
 * Keeps the three player switches in _flags, saves them as a small JSON object and pushes each one
 * to the vibration or audio service. FromJson fills the map and applies every flag; afterwards
 * each setter applies its change, records it and saves. The getters ask the services for their
 * current state and do not consult the map.
 */
#include "game/services/settings_service.h"

#include <array>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/data/document.h"
#include "engine/log/log.h"
#include "game/services/log_texts.h"

namespace game::services {

namespace {

float Level(bool isEnabled) { return isEnabled ? 1.0f : 0.0f; }

}  // namespace

SettingsService::SettingsService(persistence::DataContainersEvent& events, IVibrationService& vibrationService,
                                 IAudioService& audioService, const SettingsConfig& gameConfig)
    : AbstractDataContainer(events),
      _vibrationService(vibrationService),
      _audioService(audioService),
      _gameConfig(gameConfig) {}

// Flags come out in a fixed order, and one not yet in the map is left out, so before anything is
// loaded or set the result is an empty object.
std::string SettingsService::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (std::string_view flag : {kVibrationFlag, kMusicFlag, kSFXFlag}) {
        auto it = _flags.find(flag);
        if (it != _flags.end()) json[std::string(flag)] = it->second;
    }
    return json.dump();
}

void SettingsService::FromJson(const std::string& value) {
    // Collected apart from _flags, so a throw while parsing leaves the current flags and both
    // services as they were.
    std::map<std::string, bool, std::less<>> stored;
    bool repaired = false;
    // Empty text means nothing is stored: all three flags then take their defaults and are saved.
    if (!value.empty()) {
        const engine::data::Field json = engine::data::Document::Parse(value, Key()).Root();
        // Anything but an object (null included) cannot be the flags: let the registry keep it.
        if (!json.IsObject()) throw std::runtime_error(fmt::format(log_texts::kSettingsNotAnObject, json.KindName()));
        for (const auto& [member, flag] : json.Members()) {
            if (member != kVibrationFlag && member != kMusicFlag && member != kSFXFlag) {
                engine::log::Warning(log_texts::kSettingsUnknownFlag, member);
                // Forces a save, which removes the unknown member from the stored document, as
                // ToJson writes known flags only.
                repaired = true;
                continue;
            }
            // A value that is not a bool stays out of `stored`, so below it counts as missing.
            if (flag.IsBool())
                stored[member] = flag.AsBool();
            else
                engine::log::Warning(log_texts::kSettingsFlagNotABool, member, flag.KindName());
        }
    }
    // Stored flags are applied as they are; the rest take their defaults, and the document is
    // written back once so that the next start reads it whole.
    _flags.clear();
    const std::array<std::pair<std::string_view, bool>, 3> defaults{{{kVibrationFlag, _gameConfig.vibrationStatus},
                                                                     {kMusicFlag, _gameConfig.audioStatus},
                                                                     {kSFXFlag, _gameConfig.sfxStatus}}};
    // If only music is stored, as false, music stays off, vibration and sound effects take the
    // configured defaults, and `repaired` becomes true.
    for (const auto& [flag, byDefault] : defaults) {
        auto it = stored.find(flag);
        const bool isEnabled = it != stored.end() ? it->second : byDefault;
        repaired = repaired || it == stored.end();
        _flags[std::string(flag)] = isEnabled;
        if (flag == kVibrationFlag)
            _vibrationService.SetVibrationAvailability(isEnabled);
        else if (flag == kMusicFlag)
            _audioService.SetMusicLevel(Level(isEnabled));
        else
            _audioService.SetSFXLevel(Level(isEnabled));
    }
    // Comes after the loop so that the map already holds all three flags. A document that was
    // complete and had no unknown members is not written again.
    if (repaired) Save();
}

void SettingsService::SetVibrationStatus(bool isEnabled) {
    _vibrationService.SetVibrationAvailability(isEnabled);
    // The map must change before Save, or the old value would be written.
    _flags[std::string(kVibrationFlag)] = isEnabled;
    Save();
}

void SettingsService::SetMusicStatus(bool isEnabled) {
    _audioService.SetMusicLevel(Level(isEnabled));
    _flags[std::string(kMusicFlag)] = isEnabled;
    Save();
}

void SettingsService::SetSfxStatus(bool isEnabled) {
    _audioService.SetSFXLevel(Level(isEnabled));
    _flags[std::string(kSFXFlag)] = isEnabled;
    Save();
}

// Reports the service's state, which FromJson and SetVibrationStatus set from the flag.
bool SettingsService::GetVibrationStatus() const { return _vibrationService.IsAvailable(); }
// The mixer sits at 0 dB when a switch is on and at -80 dB when it is off.
bool SettingsService::GetMusicStatus() const { return _audioService.GetMusicLevel() >= 0; }
bool SettingsService::GetSfxStatus() const { return _audioService.GetSfxLevel() >= 0; }

}  // namespace game::services
