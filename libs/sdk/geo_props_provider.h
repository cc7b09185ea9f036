#pragma once
#include <optional>
#include <string>

#include "engine/tasks/task.h"
#include "libs/sdk/json_web_request_wrapper.h"

namespace orvane_sdk {

class SdkRuntime;

// Country and city from a public geo-IP lookup: one GET of the configured address, reading
// "countryCode" and "city". No address configured: no lookup. A failed lookup, or a field that
// is not a string, leaves the value absent.
class GeoPropsProvider {
public:
    explicit GeoPropsProvider(SdkRuntime& runtime);

    engine::tasks::Task<void> Collect();

    const std::optional<std::string>& Country() const { return _country; }
    const std::optional<std::string>& City() const { return _city; }

private:
    std::optional<std::string> _country;
    std::optional<std::string> _city;
    JsonWebRequestWrapper _requestWrapper;
};

}  // namespace orvane_sdk
