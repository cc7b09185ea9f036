#pragma once
#include <string_view>

#include "engine/platform/platform.h"

namespace engine::platform {

struct LocaleFacts {
    std::string locale = "en-US";
    std::string language = "en";
    std::string country = "US";
};

// A POSIX locale name ("pt_BR.UTF-8", "de_DE@euro", "fr") as BCP 47 parts. "C", "POSIX" and
// anything unreadable give the defaults; a name without a country keeps the country empty.
LocaleFacts ParseLocale(std::string_view posixLocale);

// The user's interface locale: LC_ALL, else LC_MESSAGES, else LANG (the first one set and
// non-empty), parsed as above.
LocaleFacts LocaleFromEnvironment();

// The machine id of systemd (/etc/machine-id, else /var/lib/dbus/machine-id): 32 hex digits, or
// empty when there is none.
std::string ReadMachineId();

// An id for this game on this machine, as systemd derives app-specific ids: HMAC-SHA-256 keyed
// with the machine id over the game's own id, its first 16 bytes as a version 4 GUID. The same
// machine always gives the same id; the machine id cannot be recovered from it. Empty for an
// empty machine id.
std::string AppSpecificDeviceId(std::string_view machineId, std::string_view appId);

// Device facts for analytics and the SDK: the game's version, the machine (DMI product name,
// else the CPU architecture) and its maker, the kernel's name and release, the locale, the
// app-specific device id, and the screen the caller reports.
DeviceInfo CollectDeviceInfo(int screenWidth, int screenHeight, float dpi);

}  // namespace engine::platform
