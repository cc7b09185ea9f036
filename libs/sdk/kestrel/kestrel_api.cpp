/*
 * Sends batches to the collector service and turns each outcome into a CollectResult that tells
 * the caller to drop or keep its batch. Both public senders go through Collect, which differs
 * between them only in path and log wording. A request that returns normally is Accepted; a
 * WebRequestError is sorted by its kind and status through Classify. Other exception types pass
 * through to the awaiting caller.
 */
#include "libs/sdk/kestrel/kestrel_api.h"

#include "engine/log/log.h"
#include "libs/sdk/kestrel/log_texts.h"

namespace orvane_sdk::kestrel {

KestrelApi::KestrelApi(SdkRuntime& runtime, const std::string& origin, const std::string& token)
    : _requestWrapper(runtime) {
    _requestWrapper.SetBaseUrl(origin).AddHeader("Authorization", "Bearer " + token);
}

// 408 and 429 must be tested before the general 4xx range, or they would come out as Rejected and
// lose their batch. For example 404 gives Rejected, while 302, 503 and 0 reach the last line and
// give Retry.
CollectResult KestrelApi::Classify(long status) {
    if (status >= 200 && status < 300) return CollectResult::Accepted;
    if (status == 408 || status == 429) return CollectResult::Retry;
    if (status >= 400 && status < 500) return CollectResult::Rejected;
    return CollectResult::Retry;
}

engine::tasks::Task<CollectResult> KestrelApi::TryCollectEvents(std::string body, std::size_t count) {
    co_return co_await Collect("/collector/event", std::move(body), count, "events");
}

engine::tasks::Task<CollectResult> KestrelApi::TryCollectUserProps(std::string body, std::size_t count) {
    co_return co_await Collect("/collector/user-property", std::move(body), count, "user properties");
}

engine::tasks::Task<CollectResult> KestrelApi::Collect(std::string path, std::string body, std::size_t count,
                                                       const char* what) {
    try {
        co_await _requestWrapper.PostText(std::move(path), std::move(body));
        co_return CollectResult::Accepted;
    } catch (const WebRequestError& e) {
        const long status = e.Status();
        // A 2xx whose body is no JSON object still means the service took the batch.
        const bool answered = e.Failure() == RequestFailure::HttpStatus || e.Failure() == RequestFailure::BadAnswer;
        // The status counts only when the service really answered; other failures are Retry
        // whatever status they carry. A 200 with an unreadable body becomes Accepted here and logs
        // nothing.
        const CollectResult result = answered && status > 0 ? Classify(status) : CollectResult::Retry;
        if (result == CollectResult::Rejected)
            engine::log::Error(log_texts::kBatchRejected, count, what, status, e.what());
        else if (result == CollectResult::Retry)
            engine::log::Info(log_texts::kCollectFailed, what, e.what());
        co_return result;
    }
}

}  // namespace orvane_sdk::kestrel
