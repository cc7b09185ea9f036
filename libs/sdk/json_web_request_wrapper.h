#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/data/document.h"
#include "engine/tasks/task.h"
#include "libs/sdk/web_request_error.h"

namespace orvane_sdk {

class SdkRuntime;

// Query pairs in the order they are sent.
using QueryParams = std::vector<std::pair<std::string, std::string>>;

// A successful answer: a 2xx status and a body that is a JSON object.
struct JsonAnswer {
    long status = 0;
    std::string body;  // as received
    engine::data::Document document;  // the body read through the record reader ({} for an empty POST answer)
};

// JSON requests of the SDK's modules, on the engine's web client:
//   - the URL is the base URL followed by `url` as it is, then for Get the query pairs
//     (percent-encoded, "k=v" joined by "&"; no "?" without pairs);
//   - only https, or plain http to a loopback host, is sent at all;
//   - redirects are never followed: the headers carry a bearer token, which must not travel to
//     another host, so a 3xx is a failure;
//   - every request gives up after the SDK's time-out, and an answer larger than
//     kMaxAnswerBytes is refused;
//   - failures throw WebRequestError, which never names a header.
// The wrapper may go while a request runs: the request touches only the runtime.
class JsonWebRequestWrapper {
public:
    static constexpr std::size_t kMaxAnswerBytes = std::size_t{2} << 20;

    explicit JsonWebRequestWrapper(SdkRuntime& runtime);

    JsonWebRequestWrapper& SetBaseUrl(std::string baseUrl);
    // Replaces a header of the same name.
    JsonWebRequestWrapper& AddHeader(std::string name, std::string value);
    const std::string& BaseUrl() const { return _baseUrl; }
    // In the order added; a new wrapper holds "Content-Type" and "Accept", both "application/json".
    const std::vector<std::pair<std::string, std::string>>& Headers() const { return _headers; }

    // The body must be a JSON object; an empty one fails.
    engine::tasks::Task<JsonAnswer> Get(std::string url, QueryParams queryParams = {});
    // `data` as compact UTF-8 JSON (non-finite numbers as null, invalid UTF-8 replaced); an empty
    // answer yields {}.
    engine::tasks::Task<JsonAnswer> Post(std::string url, const nlohmann::ordered_json& data);
    // The same with a body already written as JSON text, sent byte for byte.
    engine::tasks::Task<JsonAnswer> PostText(std::string url, std::string jsonUtf8);

    // Whether a URL may be requested: https, or http to localhost, 127.x.x.x or [::1].
    static bool IsAllowedUrl(std::string_view url);
    // RFC 3986: everything but letters, digits and "-._~" as %XX.
    static std::string PercentEncode(std::string_view text);

private:
    engine::tasks::Task<JsonAnswer> Send(bool post, std::string url, std::string body);

    SdkRuntime& _runtime;
    std::string _baseUrl;
    std::vector<std::pair<std::string, std::string>> _headers;
};

}  // namespace orvane_sdk
