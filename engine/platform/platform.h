#pragma once
#include <string>
#include <string_view>

#include "engine/signals/callback.h"

namespace engine::platform {

enum class Reachability { None, Carrier, LocalNetwork };

// Network reachability, read every frame: cheap, and only good for noticing a loss quickly.
class IReachability {
public:
    virtual ~IReachability() = default;
    virtual Reachability Current() const = 0;
};

// Focus and quit notifications from the window system or the process (signals, --quit-after-start).
class IAppEvents {
public:
    virtual ~IAppEvents() = default;
    virtual bool IsFocused() const = 0;
    virtual signals::Callback<bool>& FocusChanged() = 0;
    virtual signals::Callback<>& Quitting() = 0;
};

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // Opens http and https addresses in the system browser; anything else is refused (false).
    virtual bool OpenUrl(std::string_view url) = 0;
};

struct DeviceInfo {
    std::string appVersion;  // the game's own version, "0.1.0"
    std::string model;
    std::string vendor;      // the machine's maker; empty when the system does not say
    std::string osName;      // as the kernel names itself: "Linux"
    std::string osVersion;
    std::string locale;    // "en-US"
    std::string language;  // "en"
    std::string country;   // "US"
    // This installation's machine seen through the game's own eyes: a hash of the machine id
    // that no other program can match with it, and from which the machine id cannot be found.
    // Empty when the machine has no id.
    std::string deviceId;
    // The window's pixels and the display's dots per inch; 0 x 0 without a window (headless).
    int screenWidth = 540;
    int screenHeight = 960;
    float dpi = 96;
};

}  // namespace engine::platform
