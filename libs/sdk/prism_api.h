#pragma once
#include <string>

#include "engine/tasks/task.h"
#include "libs/sdk/json_web_request_wrapper.h"
#include "libs/sdk/prism_storage.h"

namespace orvane_sdk {

// The config service: GET /api/v1.0/config, POST /api/v1.0/experiment-variant, both with
// "Authorization: Bearer <token>".
class PrismApi {
public:
    PrismApi(SdkRuntime& runtime, const std::string& origin, const std::string& token);

    engine::tasks::Task<JsonAnswer> FetchConfig();
    // {"idfa", "idfv", "idfm", "variants": [{"experiment_id", "variant_id"}]}, keys in that order.
    engine::tasks::Task<void> PushSelectedVariants(std::string idfa, std::string idfv, std::string idfm,
                                                   VariantMap selectedVariants);

private:
    JsonWebRequestWrapper _requestWrapper;
};

}  // namespace orvane_sdk
