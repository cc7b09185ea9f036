#pragma once
#include <optional>
#include <string>

#include "engine/platform/platform.h"

namespace orvane_sdk {

// The app and the system it runs on. On the desktop "os" is the system's own name in lower case
// ("linux"), where a phone build would say "android".
class EnvironmentPropsProvider {
public:
    void Collect(const engine::platform::DeviceInfo& device);

    const std::optional<std::string>& AppVersion() const { return _appVersion; }
    const std::optional<std::string>& DeviceType() const { return _deviceType; }
    const std::optional<std::string>& DeviceVendor() const { return _deviceVendor; }
    const std::optional<std::string>& OS() const { return _os; }
    const std::optional<std::string>& OSVersion() const { return _osVersion; }

private:
    std::optional<std::string> _appVersion;
    std::optional<std::string> _deviceType;
    std::optional<std::string> _deviceVendor;
    std::optional<std::string> _os;
    std::optional<std::string> _osVersion;
};

}  // namespace orvane_sdk
