/*
 * Copies language and country from the device info, lowering only the ASCII letters A to Z of the
 * language, so "PT" becomes "pt".
 */
#include "libs/sdk/locale_props_provider.h"

namespace orvane_sdk {

void LocalePropsProvider::Collect(const engine::platform::DeviceInfo& device) {
    std::string language = device.language;
    for (char& c : language)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    _localeCode = std::move(language);
    _countryCode = device.country;
}

}  // namespace orvane_sdk
