/*
 * Sends the two calls of the config service through one request wrapper that carries the base
 * address and the bearer header for both.
 */
#include "libs/sdk/prism_api.h"

#include <nlohmann/json.hpp>

namespace orvane_sdk {

PrismApi::PrismApi(SdkRuntime& runtime, const std::string& origin, const std::string& token)
    : _requestWrapper(runtime) {
    _requestWrapper.SetBaseUrl(origin + "/api/v1.0").AddHeader("Authorization", "Bearer " + token);
}

engine::tasks::Task<JsonAnswer> PrismApi::FetchConfig() { return _requestWrapper.Get("/config"); }

// The arguments are held by value because a coroutine can outlive the caller's temporaries across
// the co_await.
engine::tasks::Task<void> PrismApi::PushSelectedVariants(std::string idfa, std::string idfv, std::string idfm,
                                                         VariantMap selectedVariants) {
    // An ordered object keeps insertion order, so the assignments below fix the key order of the
    // body.
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["idfa"] = std::move(idfa);
    body["idfv"] = std::move(idfv);
    body["idfm"] = std::move(idfm);
    nlohmann::ordered_json variants = nlohmann::ordered_json::array();
    for (const auto& [experiment, variant] : selectedVariants)
        variants.push_back(nlohmann::ordered_json{{"experiment_id", experiment}, {"variant_id", variant}});
    body["variants"] = std::move(variants);
    co_await _requestWrapper.Post("/experiment-variant", body);
}

}  // namespace orvane_sdk
