#pragma once
#include <chrono>
#include <string>

namespace orvane_sdk {

// Where the SDK's services are and how long it waits for them. The game fills it from its
// configuration; an empty origin keeps the module that uses it offline.
struct SdkSettings {
    // The config service's origin, before "/api/v1.0" ("https://config.example").
    std::string remoteConfigOrigin;
    // The collector service's origin (no path).
    std::string collectorOrigin;
    // A public geo-IP lookup's JSON endpoint; empty: no lookup, geo properties stay absent.
    std::string geoLookupUrl;
    // Every SDK request gives up after this long and counts as a network failure.
    std::chrono::milliseconds requestTimeout{5000};
};

}  // namespace orvane_sdk
