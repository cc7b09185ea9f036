/*
 * Abstract on/off switches for vibration, music and sound effects, each written and read as a
 * bool; storing and applying them is left to the implementer.
 */
#pragma once

namespace game::services {

class ISettingsService {
public:
    virtual ~ISettingsService() = default;
    virtual void SetVibrationStatus(bool isEnabled) = 0;
    virtual void SetMusicStatus(bool isEnabled) = 0;
    virtual void SetSfxStatus(bool isEnabled) = 0;
    virtual bool GetVibrationStatus() const = 0;
    virtual bool GetMusicStatus() const = 0;
    virtual bool GetSfxStatus() const = 0;
};

}  // namespace game::services
