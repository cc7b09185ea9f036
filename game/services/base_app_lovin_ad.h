#pragma once
#include <string>

#include "game/services/ad_format.h"
#include "game/services/i_analytics_service.h"
#include "game/services/max_sdk_stand_in.h"

namespace game::services {

// What every ad format shares: its events go to analytics as "applovin" actions, and each paid
// impression is tracked twice, as ad_impression and custom_ad_impression, with one parameter map.
class BaseAppLovinAd {
public:
    static constexpr const char* EVENTS_CATEGORY = "applovin";

    explicit BaseAppLovinAd(IAnalyticsService& analyticsService) : _analyticsService(analyticsService) {}
    virtual ~BaseAppLovinAd() = default;
    BaseAppLovinAd(const BaseAppLovinAd&) = delete;
    BaseAppLovinAd& operator=(const BaseAppLovinAd&) = delete;

    virtual AdFormat Format() const = 0;

protected:
    void Track(const std::string& action) { _analyticsService.TrackEvent(EVENTS_CATEGORY, action); }
    void TrackImpression(const MaxAdInfo& info);

    IAnalyticsService& _analyticsService;
};

}  // namespace game::services
