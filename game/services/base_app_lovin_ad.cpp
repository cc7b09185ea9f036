/*
 * Reports a paid impression to analytics under two categories. The map is built once and passed by
 * value, so both events carry equal parameters; the format name comes from the subclass through
 * Format().
 */
#include "game/services/base_app_lovin_ad.h"

namespace game::services {

void BaseAppLovinAd::TrackImpression(const MaxAdInfo& info) {
    IAnalyticsService::Value parameters = IAnalyticsService::Value::object();
    parameters["ad_platform"] = "AppLovinMAX";
    parameters["ad_source"] = info.networkName;
    parameters["ad_unit_name"] = info.adUnitIdentifier;
    parameters["ad_format"] = std::string(AdFormatName(Format()));
    parameters["currency"] = "USD";
    parameters["value"] = info.revenue;
    _analyticsService.TrackEvent("ad", "impression", parameters);
    _analyticsService.TrackEvent("custom_ad", "impression", parameters);
}

}  // namespace game::services
