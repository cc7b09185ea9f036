#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/tasks/task.h"
#include "libs/sdk/device_ids_props_provider.h"
#include "libs/sdk/environment_props_provider.h"
#include "libs/sdk/geo_props_provider.h"
#include "libs/sdk/locale_props_provider.h"

namespace orvane_sdk {

class SdkRuntime;
class Storage;

// One device property: its name and its value, absent until collected.
struct DeviceProp {
    std::string_view key;
    std::optional<std::string> value;
};

// The device's properties, collected once when the SDK starts (the advertising id is read again
// while it is empty). GetPropsDictionary gives these thirteen names, in this order:
//   app_version, device_type, device_vendor, os, os_version, idfa, idfv, idfm, afid,
//   device_country, device_locale, geo_city, geo_country
class DeviceProps {
public:
    using AppsFlyerIdGetter = std::function<std::string()>;
    static constexpr std::size_t kPropertyCount = 13;

    DeviceProps(Storage& storage, SdkRuntime& runtime, const engine::platform::DeviceInfo& device);

    // Environment and locale at once, then the identifiers and the geo lookup together.
    engine::tasks::Task<void> Initialize();
    void SetAppsFlyerIdGetter(AppsFlyerIdGetter getter) { _appsFlyerIdGetter = std::move(getter); }

    const std::optional<std::string>& GetAppVersion() const { return _environment.AppVersion(); }
    const std::optional<std::string>& GetDeviceType() const { return _environment.DeviceType(); }
    const std::optional<std::string>& GetDeviceVendor() const { return _environment.DeviceVendor(); }
    const std::optional<std::string>& GetOS() const { return _environment.OS(); }
    const std::optional<std::string>& GetOSVersion() const { return _environment.OSVersion(); }
    const std::optional<std::string>& GetIDFA() { return _device.Idfa(); }
    const std::optional<std::string>& GetIDFV() const { return _device.Idfv(); }
    const std::optional<std::string>& GetIDFM() const { return _device.Idfm(); }
    // The getter's answer; the empty string without a getter, or when it answers nothing.
    std::string GetAFID() const;
    const std::optional<std::string>& GetDeviceCountryCode() const { return _locale.CountryCode(); }
    const std::optional<std::string>& GetDeviceLocaleCode() const { return _locale.LocaleCode(); }
    const std::optional<std::string>& GetCity() const { return _geo.City(); }
    const std::optional<std::string>& GetCountry() const { return _geo.Country(); }

    // A new list of the thirteen properties, from the values held now.
    std::vector<DeviceProp> GetPropsDictionary();

    // The identifier provider, for its platform seams.
    DeviceIdsPropsProvider& DeviceIds() { return _device; }

private:
    AppsFlyerIdGetter _appsFlyerIdGetter;
    EnvironmentPropsProvider _environment;
    DeviceIdsPropsProvider _device;
    GeoPropsProvider _geo;
    LocalePropsProvider _locale;
    const engine::platform::DeviceInfo& _deviceInfo;
};

}  // namespace orvane_sdk
