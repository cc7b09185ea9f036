#pragma once
#include <string_view>

#include "engine/di/inject.h"
#include "game/services/i_vibration_service.h"

namespace game::services {

// A desktop has no motor to drive: a pattern the player allowed is written to the log instead,
// so that a run still shows when and what the game would have played.
class VibrationService final : public IVibrationService {
public:
    using Interfaces = engine::di::Interfaces<IVibrationService>;
    bool IsAvailable() const override { return _isAvailable; }
    void Vibrate(std::string_view hapticType) override;
    void SetVibrationAvailability(bool isAvailable) override { _isAvailable = isAvailable; }

private:
    bool _isAvailable = false;
};

}  // namespace game::services
