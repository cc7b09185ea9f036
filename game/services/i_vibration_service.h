#pragma once
#include <string_view>

namespace game::services {

class IVibrationService {
public:
    virtual ~IVibrationService() = default;
    virtual bool IsAvailable() const = 0;
    // Plays the named haptic pattern when vibration is available; nothing otherwise.
    virtual void Vibrate(std::string_view hapticType) = 0;
    virtual void SetVibrationAvailability(bool isAvailable) = 0;
};

}  // namespace game::services
