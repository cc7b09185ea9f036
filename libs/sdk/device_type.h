#pragma once
#include <string>

namespace orvane_sdk {

inline constexpr double kTabletDiagonalInches = 6.5;
// The diagonal is measured only on screens whose longer side is exactly this many pixels; every
// other size, and no screen at all (headless), is a phone.
inline constexpr int kMeasuredLongSidePixels = 800;

// "tablet" when the screen's diagonal, sqrt((w / dpi)^2 + (h / dpi)^2) inches, is at least 6.5
// under the pixel pre-condition above; "phone" otherwise.
std::string DeviceTypeFor(int widthPixels, int heightPixels, float dpi);

}  // namespace orvane_sdk
