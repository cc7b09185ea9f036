/*
 * Looks up country and city and keeps what the answer holds. The address is copied from the
 * settings at construction, so a later change there has no effect. A failed request is logged and
 * not passed on, so the start-up that awaits it goes on without the values.
 */
#include "libs/sdk/geo_props_provider.h"

#include <exception>

#include "engine/log/log.h"
#include "libs/sdk/log_texts.h"
#include "libs/sdk/sdk_runtime.h"

namespace orvane_sdk {

GeoPropsProvider::GeoPropsProvider(SdkRuntime& runtime) : _requestWrapper(runtime) {
    _requestWrapper.SetBaseUrl(runtime.Settings().geoLookupUrl);
}

engine::tasks::Task<void> GeoPropsProvider::Collect() {
    if (_requestWrapper.BaseUrl().empty()) {
        engine::log::Info(log_texts::kGeoLookupSkipped);
        co_return;
    }
    try {
        // The empty path sends the request to the base address itself.
        const JsonAnswer answer = co_await _requestWrapper.Get("");
        const engine::data::Field root = answer.document.Root();
        if (auto country = root.Find("countryCode"); country && country->IsString()) _country = country->AsString();
        if (auto city = root.Find("city"); city && city->IsString()) _city = city->AsString();
    } catch (const std::exception& e) {
        engine::log::Warning(log_texts::kGeoLookupFailed, e.what());
    }
}

}  // namespace orvane_sdk
