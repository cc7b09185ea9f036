#pragma once
#include <filesystem>
#include <string>

#include "engine/data/field.h"

namespace game::services {

struct AdsUnitsIds {
    std::string rewardedId;
    std::string interstitialId;
    std::string bannerId;
};

// How the desktop mediation stand-in behaves (designer-set, so a run can show a slow or failing
// ad network without code).
struct AdsStandInSettings {
    int loadDelayMs = 500;
    int failFirstLoads = 0;
    double videoSeconds = 5;
    double revenueUsd = 0.012;
    std::string networkName = "StandInNetwork";
};

// The mediation SDK key and ad units. The Android units are the ones used. Like the other SDKs'
// settings it falls back rather than stops: a missing or mistyped field logs an error naming the
// file and field, and that field's default applies.
class AdsConfig {
public:
    AdsConfig() = default;

    const std::string& MaxSdkKey() const { return _maxSdkKey; }
    const AdsUnitsIds& AndroidUnitsIds() const { return _androidUnitsIds; }
    const AdsUnitsIds& IOSUnitsIds() const { return _iOSUnitsIds; }
    const AdsStandInSettings& StandIn() const { return _standIn; }

    static AdsConfig FromRecord(const engine::data::Field& root);
    // A file that cannot be read at all gives the defaults, with an error.
    static AdsConfig LoadFromFile(const std::filesystem::path& path);

    // For tests and tools.
    AdsConfig(std::string maxSdkKey, AdsUnitsIds android, AdsStandInSettings standIn = {})
        : _maxSdkKey(std::move(maxSdkKey)), _androidUnitsIds(std::move(android)), _standIn(std::move(standIn)) {}

private:
    std::string _maxSdkKey;
    AdsUnitsIds _androidUnitsIds;
    AdsUnitsIds _iOSUnitsIds;
    AdsStandInSettings _standIn;
};

}  // namespace game::services
