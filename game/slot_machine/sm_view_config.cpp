/*
 * Works out when each reel starts, how long it turns and when the last one stops, and reads these
 * timings from a data record.
 */
#include "game/slot_machine/sm_view_config.h"

#include <algorithm>

namespace game::slot_machine {

double SMViewConfig::RowStart(int rowIndex) const {
    // The waits add up: 0, d, d + 2d, ...
    return static_cast<double>(spinStartDelay) * rowIndex * (rowIndex + 1) / 2.0;
}

// With the default values reel 2 turns for 2 + 0.5 x 2 = 3 s.
double SMViewConfig::RowDuration(int rowIndex) const {
    return static_cast<double>(spinDuration) + static_cast<double>(spinEndDelay) * rowIndex;
}

// With the default values three reels end at 2, 0.2 + 2.5 = 2.7 and 0.6 + 3 = 3.6, so the result
// is 3.6 s; zero rows give 0.
double SMViewConfig::SpinEnd(int rows) const {
    double end = 0;
    for (int i = 0; i < rows; ++i) end = std::max(end, RowStart(i) + RowDuration(i));
    return end;
}

SMViewConfig SMViewConfig::FromRecord(const engine::data::Field& record) {
    record.RejectUnknown({"spinDuration", "spinStartDelay", "spinEndDelay", "spinCyclesCount", "overrideSpinButton"});
    const auto seconds = engine::data::NonNegative<float>();
    SMViewConfig c;
    c.spinDuration = record.Get<float>("spinDuration", seconds);
    c.spinStartDelay = record.Get<float>("spinStartDelay", seconds);
    c.spinEndDelay = record.Get<float>("spinEndDelay", seconds);
    c.spinCyclesCount = record.Get<std::int32_t>("spinCyclesCount", engine::data::AtLeast<std::int32_t>(1));
    c.overrideSpinButton = record.GetOr<bool>("overrideSpinButton", false);
    return c;
}

}  // namespace game::slot_machine
