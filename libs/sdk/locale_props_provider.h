#pragma once
#include <optional>
#include <string>

#include "engine/platform/platform.h"

namespace orvane_sdk {

// The interface locale: the language in lower case ("pt") and the country as the system gives
// it ("BR").
class LocalePropsProvider {
public:
    void Collect(const engine::platform::DeviceInfo& device);

    const std::optional<std::string>& LocaleCode() const { return _localeCode; }
    const std::optional<std::string>& CountryCode() const { return _countryCode; }

private:
    std::optional<std::string> _localeCode;
    std::optional<std::string> _countryCode;
};

}  // namespace orvane_sdk
