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

// Device facts for analytics and the SDK: the machine (DMI product name, else the CPU
// architecture), the kernel's name and release, the locale, and the screen the caller reports.
DeviceInfo CollectDeviceInfo(int screenWidth, int screenHeight, float dpi);

}  // namespace engine::platform
