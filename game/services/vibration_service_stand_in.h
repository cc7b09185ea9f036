#pragma once
#include <string_view>

#include "engine/di/inject.h"
#include "game/services/i_vibration_service.h"

namespace game::services {

// Stand-in until haptics are built: remembers the switch, plays no pattern.
class VibrationServiceStandIn final : public IVibrationService {
public:
    using Interfaces = engine::di::Interfaces<IVibrationService>;
    bool IsAvailable() const override { return _isAvailable; }
    void Vibrate(std::string_view) override {}
    void SetVibrationAvailability(bool isAvailable) override { _isAvailable = isAvailable; }

private:
    bool _isAvailable = false;
};

}  // namespace game::services
