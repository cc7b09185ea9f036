/*
 * Gathers the three device identifiers. Collect takes the platform's id, loads the stored install
 * id or makes and stores a new one, then tries the advertising id, which Idfa tries again on later
 * calls. An exception thrown while making an id or asking the platform is logged and not passed
 * on.
 */
#include "libs/sdk/device_ids_props_provider.h"

#include <exception>

#include "engine/log/log.h"
#include "engine/random/os_entropy.h"
#include "libs/sdk/log_texts.h"
#include "libs/sdk/storage.h"

namespace orvane_sdk {

namespace {

// The desktop stand-in for the platform's advertising-id lookup: a desktop has no such id.
std::string ReadDesktopAdvertisingId() { return {}; }

}  // namespace

DeviceIdsPropsProvider::DeviceIdsPropsProvider(Storage& storage)
    : _storage(storage),
      _makeInstallId(&engine::random::NewOsEntropyGuid),
      _readAdvertisingId(&ReadDesktopAdvertisingId) {}

void DeviceIdsPropsProvider::Collect(const engine::platform::DeviceInfo& device) {
    _idfv = device.deviceId;

    std::string idfm = _storage.GetString(kIdfmKey);
    if (idfm.empty()) {
        try {
            idfm = _makeInstallId();
            _storage.SetString(kIdfmKey, idfm);
        } catch (const std::exception& e) {
            engine::log::Error(log_texts::kInstallIdFailed, e.what());
            // A throwing store lands here as well: an id that could not be saved is not reported,
            // as the next start would make another.
            idfm.clear();
        }
    }
    if (!idfm.empty()) _idfm = std::move(idfm);

    ReadIdfa();
}

const std::optional<std::string>& DeviceIdsPropsProvider::Idfa() {
    if (!_idfa || _idfa->empty()) ReadIdfa();
    return _idfa;
}

void DeviceIdsPropsProvider::ReadIdfa() {
    std::string stored = _storage.GetString(kIdfaKey);
    if (!stored.empty()) {
        _idfa = std::move(stored);
        return;
    }
    try {
        // An empty function would throw when called. The id found here is not written to storage.
        std::string id = _readAdvertisingId ? _readAdvertisingId() : std::string();
        if (!id.empty()) _idfa = std::move(id);
    } catch (const std::exception& e) {
        engine::log::Warning(log_texts::kAdvertisingIdFailed, e.what());
    }
}

}  // namespace orvane_sdk
