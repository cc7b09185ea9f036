/*
 * Copies the app and system facts out of the device info, working out the device type from the
 * screen and lower-casing the system's name.
 */
#include "libs/sdk/environment_props_provider.h"

#include "libs/sdk/device_type.h"

namespace orvane_sdk {

void EnvironmentPropsProvider::Collect(const engine::platform::DeviceInfo& device) {
    _appVersion = device.appVersion;
    _deviceType = DeviceTypeFor(device.screenWidth, device.screenHeight, device.dpi);
    _deviceVendor = device.vendor;
    std::string os = device.osName;
    // Changes ASCII letters only, whatever the locale: "Linux" becomes "linux".
    for (char& c : os)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    _os = std::move(os);
    _osVersion = device.osVersion;
}

}  // namespace orvane_sdk
