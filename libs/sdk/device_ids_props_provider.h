#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/platform.h"

namespace orvane_sdk {

class Storage;

// The three device identifiers:
//   idfv: the device's own id as the platform reports it (on the desktop an app-specific hash of
//         the machine id, never the machine id itself);
//   idfm: the SDK's install id, 16 bytes of OS entropy as a GUID, made once and stored, so it
//         stays the same for the installation;
//   idfa: the advertising id; the stored value first, else the platform's. Read again on every
//         use while it is missing or empty. The desktop has none.
class DeviceIdsPropsProvider {
public:
    static constexpr std::string_view kIdfmKey = "DP_IDS/IDFM";
    static constexpr std::string_view kIdfaKey = "DP_IDS/IDFA";

    using IdSource = std::function<std::string()>;

    explicit DeviceIdsPropsProvider(Storage& storage);

    // Seams: how a new install id is made (by default from OS entropy; may throw), and how the
    // platform's advertising id is read (by default there is none; may throw).
    void SetInstallIdMaker(IdSource maker) { _makeInstallId = std::move(maker); }
    void SetAdvertisingIdReader(IdSource reader) { _readAdvertisingId = std::move(reader); }

    void Collect(const engine::platform::DeviceInfo& device);

    const std::optional<std::string>& Idfv() const { return _idfv; }
    const std::optional<std::string>& Idfm() const { return _idfm; }
    // Reads the advertising id again while it is missing or empty; the value held then.
    const std::optional<std::string>& Idfa();

private:
    void ReadIdfa();

    Storage& _storage;
    IdSource _makeInstallId;
    IdSource _readAdvertisingId;
    std::optional<std::string> _idfa;
    std::optional<std::string> _idfv;
    std::optional<std::string> _idfm;
};

}  // namespace orvane_sdk
