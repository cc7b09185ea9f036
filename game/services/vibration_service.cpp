/*
 * Logs a requested haptic type, but drops it until SetVibrationAvailability(true) has been called,
 * as the flag starts false.
 */
#include "game/services/vibration_service.h"

#include "engine/log/log.h"
#include "game/services/log_texts.h"

namespace game::services {

void VibrationService::Vibrate(std::string_view hapticType) {
    if (!_isAvailable) return;
    engine::log::Info(log_texts::kVibrate, hapticType);
}

}  // namespace game::services
