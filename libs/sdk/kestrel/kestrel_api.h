#pragma once
#include <string>

#include "engine/tasks/task.h"
#include "libs/sdk/json_web_request_wrapper.h"

namespace orvane_sdk::kestrel {

// What a collector request came to.
enum class CollectResult {
    Accepted,  // any 2xx, whatever its body
    Retry,     // no answer, a 3xx (never followed), 408, 429 or 5xx: the batch stays queued
    Rejected,  // any other 4xx: that batch is dropped, or it would block the queue for ever
};

// The collector service: POST /collector/event and /collector/user-property with the bearer token.
class KestrelApi {
public:
    KestrelApi(SdkRuntime& runtime, const std::string& origin, const std::string& token);

    // `body` is the request's JSON text. A failure's message is logged here.
    engine::tasks::Task<CollectResult> TryCollectEvents(std::string body, std::size_t count);
    engine::tasks::Task<CollectResult> TryCollectUserProps(std::string body, std::size_t count);

    // The rule above for an answer's status (0: no answer).
    static CollectResult Classify(long status);

private:
    engine::tasks::Task<CollectResult> Collect(std::string path, std::string body, std::size_t count, const char* what);

    JsonWebRequestWrapper _requestWrapper;
};

}  // namespace orvane_sdk::kestrel
