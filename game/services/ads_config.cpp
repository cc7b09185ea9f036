/*
 * Builds the ads settings from a data record, reading each field separately so that one bad field
 * costs only its own default. Nested blocks are probed first and read only if the probe succeeds.
 * LoadFromFile adds the outer fallback for a document that fails as a whole.
 */
#include "game/services/ads_config.h"

#include "engine/data/document.h"
#include "engine/log/log.h"
#include "game/services/lenient_record.h"
#include "game/services/log_texts.h"

namespace game::services {

namespace {

template <class T>
T Read(const engine::data::Field& object, const char* name, T fallback) {
    return ReadOrDefault<T>(fallback, [&] { return object.Get<T>(name); });
}

AdsUnitsIds ReadUnits(const engine::data::Field& root, const char* name) {
    AdsUnitsIds units;
    // The result is true only if the lambda runs to its end. Otherwise the fallback false applies,
    // none of the three ids is read and all stay empty.
    const bool present = ReadOrDefault<bool>(false, [&] {
        root[name].RejectUnknown({"rewardedId", "interstitialId", "bannerId"});
        return true;
    });
    if (!present) return units;
    const engine::data::Field record = root[name];
    units.rewardedId = Read<std::string>(record, "rewardedId", {});
    units.interstitialId = Read<std::string>(record, "interstitialId", {});
    units.bannerId = Read<std::string>(record, "bannerId", {});
    return units;
}

}  // namespace

AdsConfig AdsConfig::FromRecord(const engine::data::Field& root) {
    AdsConfig config;
    ReportUnknown(root, {"maxSdkKey", "androidUnitsIds", "iOSUnitsIds", "standIn"});
    config._maxSdkKey = Read<std::string>(root, "maxSdkKey", {});
    config._androidUnitsIds = ReadUnits(root, "androidUnitsIds");
    config._iOSUnitsIds = ReadUnits(root, "iOSUnitsIds");
    const bool hasStandIn = ReadOrDefault<bool>(false, [&] {
        root["standIn"].RejectUnknown({"loadDelayMs", "failFirstLoads", "videoSeconds", "revenueUsd", "networkName"});
        return true;
    });
    if (hasStandIn) {
        const engine::data::Field s = root["standIn"];
        // A default-constructed record supplies the fallbacks, so the defaults live only in the
        // header: a bad loadDelayMs gives 500 while a good videoSeconds beside it is still kept.
        const AdsStandInSettings d;
        config._standIn.loadDelayMs = Read<int>(s, "loadDelayMs", d.loadDelayMs);
        config._standIn.failFirstLoads = Read<int>(s, "failFirstLoads", d.failFirstLoads);
        config._standIn.videoSeconds = Read<double>(s, "videoSeconds", d.videoSeconds);
        config._standIn.revenueUsd = Read<double>(s, "revenueUsd", d.revenueUsd);
        config._standIn.networkName = Read<std::string>(s, "networkName", d.networkName);
    }
    return config;
}

AdsConfig AdsConfig::LoadFromFile(const std::filesystem::path& path) {
    try {
        return FromRecord(engine::data::Document::Load(path, path.filename().string()).Root());
    } catch (const engine::data::DataError& e) {
        // Nothing read so far survives a DataError that gets here; exceptions of other types pass
        // on to the caller.
        engine::log::Error(log_texts::kConfigFieldDefaulted, e.what());
        return AdsConfig();
    }
}

}  // namespace game::services
