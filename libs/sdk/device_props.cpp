/*
 * Gathers the device's properties from four providers and lists them under fixed names. Initialize
 * fills the providers from the device info and the geo lookup; GetPropsDictionary copies out
 * whatever they hold at that moment, so a value not collected yet goes out absent.
 */
#include "libs/sdk/device_props.h"

namespace orvane_sdk {

// The device info is kept by reference, so it must outlive this object.
DeviceProps::DeviceProps(Storage& storage, SdkRuntime& runtime, const engine::platform::DeviceInfo& device)
    : _device(storage), _geo(runtime), _deviceInfo(device) {}

engine::tasks::Task<void> DeviceProps::Initialize() {
    _environment.Collect(_deviceInfo);
    _locale.Collect(_deviceInfo);
    // The identifiers are all local on the desktop; the geo lookup is the one that waits.
    _device.Collect(_deviceInfo);
    co_await _geo.Collect();
}

std::string DeviceProps::GetAFID() const {
    if (!_appsFlyerIdGetter) return {};
    return _appsFlyerIdGetter();
}

std::vector<DeviceProp> DeviceProps::GetPropsDictionary() {
    std::vector<DeviceProp> props;
    props.reserve(kPropertyCount);
    props.push_back({"app_version", GetAppVersion()});
    props.push_back({"device_type", GetDeviceType()});
    props.push_back({"device_vendor", GetDeviceVendor()});
    props.push_back({"os", GetOS()});
    props.push_back({"os_version", GetOSVersion()});
    props.push_back({"idfa", GetIDFA()});
    props.push_back({"idfv", GetIDFV()});
    props.push_back({"idfm", GetIDFM()});
    // Not absent even without an id: GetAFID returns a plain string, which is then empty.
    props.push_back({"afid", GetAFID()});
    props.push_back({"device_country", GetDeviceCountryCode()});
    props.push_back({"device_locale", GetDeviceLocaleCode()});
    props.push_back({"geo_city", GetCity()});
    props.push_back({"geo_country", GetCountry()});
    return props;
}

}  // namespace orvane_sdk
