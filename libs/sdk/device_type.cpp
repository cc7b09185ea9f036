/*
 * Tells a tablet from a phone by the size of its screen.
 */
#include "libs/sdk/device_type.h"

#include <algorithm>
#include <cmath>

namespace orvane_sdk {

std::string DeviceTypeFor(int widthPixels, int heightPixels, float dpi) {
    // 800x480 at 120 dpi is 6.67 by 4 inches, diagonal 7.8: a tablet. At 160 dpi it is 5.8: a
    // phone. A NaN dpi fails the test too.
    if (std::max(widthPixels, heightPixels) != kMeasuredLongSidePixels || !(dpi > 0)) return "phone";
    const double w = widthPixels / static_cast<double>(dpi);
    const double h = heightPixels / static_cast<double>(dpi);
    return std::sqrt(w * w + h * h) >= kTabletDiagonalInches ? "tablet" : "phone";
}

}  // namespace orvane_sdk
