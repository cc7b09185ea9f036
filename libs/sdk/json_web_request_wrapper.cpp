/*
 * Sends the SDK's JSON requests and turns each answer into a parsed object or a WebRequestError.
 * Get, Post and PostText only shape the URL and the body; all three end in Send, which joins the
 * base URL, checks the address, adds headers and limits, awaits the web client and then judges
 * status, body and JSON in that order. The base URL and the headers are set beforehand and copied
 * into a request when it is built.
 */
#include "libs/sdk/json_web_request_wrapper.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/data/data_error.h"
#include "engine/net/web_request.h"
#include "libs/sdk/sdk_runtime.h"

namespace orvane_sdk {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// `prefix` must already be lower case, as only `text` is lowered.
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != prefix[i]) return false;
    return true;
}

bool IsLoopbackHost(std::string_view host) {
    std::string lower;
    for (char c : host) lower.push_back(Lower(c));
    if (lower == "localhost" || lower == "[::1]") return true;
    // 127.0.0.0/8, written as four decimal parts.
    if (lower.rfind("127.", 0) != 0) return false;
    int parts = 2;  // "127" and the part being read
    bool digit = false;
    for (std::size_t i = 4; i < lower.size(); ++i) {
        if (lower[i] == '.') {
            if (!digit) return false;
            ++parts;
            digit = false;
        } else if (lower[i] >= '0' && lower[i] <= '9') {
            digit = true;
        } else {
            return false;
        }
    }
    return parts == 4 && digit;
}

// "GET /config" for messages: the request without its origin and query.
std::string Describe(bool post, std::string_view url) {
    // Without a '?' find gives npos and substr keeps the whole text.
    return std::string(post ? "POST " : "GET ") + std::string(url.substr(0, url.find('?')));
}

RequestFailure FailureOf(engine::net::WebErrorKind kind) {
    switch (kind) {
        case engine::net::WebErrorKind::Connection: return RequestFailure::Connection;
        case engine::net::WebErrorKind::Timeout: return RequestFailure::Timeout;
        case engine::net::WebErrorKind::HttpStatus: return RequestFailure::HttpStatus;
        default: return RequestFailure::Transfer;
    }
}

}  // namespace

JsonWebRequestWrapper::JsonWebRequestWrapper(SdkRuntime& runtime)
    : _runtime(runtime), _headers{{"Content-Type", "application/json"}, {"Accept", "application/json"}} {}

JsonWebRequestWrapper& JsonWebRequestWrapper::SetBaseUrl(std::string baseUrl) {
    _baseUrl = std::move(baseUrl);
    return *this;
}

// Names are compared exactly, case included. A replaced header keeps its place in the order.
JsonWebRequestWrapper& JsonWebRequestWrapper::AddHeader(std::string name, std::string value) {
    for (auto& [n, v] : _headers) {
        if (n == name) {
            v = std::move(value);
            return *this;
        }
    }
    _headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

bool JsonWebRequestWrapper::IsAllowedUrl(std::string_view url) {
    std::size_t hostStart = 0;
    bool secure = false;
    if (StartsWithIgnoreCase(url, "https://")) {
        hostStart = 8;
        secure = true;
    } else if (StartsWithIgnoreCase(url, "http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    std::string_view authority = url.substr(hostStart, url.find_first_of("/?#", hostStart) - hostStart);
    // Credentials before the host ("user@host") would make the host something else than it looks.
    if (authority.empty() || authority.find('@') != std::string_view::npos) return false;
    if (secure) return true;
    std::string_view host = authority;
    if (host.front() == '[') {
        // Keeps the brackets, as IsLoopbackHost compares with "[::1]". Without a ']' npos + 1
        // wraps to 0, so the host is empty and is refused.
        host = host.substr(0, host.find(']') + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    return IsLoopbackHost(host);
}

std::string JsonWebRequestWrapper::PercentEncode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Unsigned, so that bytes from 0x80 up still give a table index of 0 to 15 below: byte
        // 0xC3 becomes "%C3", a space "%20".
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

engine::tasks::Task<JsonAnswer> JsonWebRequestWrapper::Get(std::string url, QueryParams queryParams) {
    if (!queryParams.empty()) {
        // The '?' is added without a look at `url`, which must not carry a query of its own when
        // pairs are given.
        url.push_back('?');
        for (std::size_t i = 0; i < queryParams.size(); ++i) {
            if (i > 0) url.push_back('&');
            url += PercentEncode(queryParams[i].first);
            url.push_back('=');
            url += PercentEncode(queryParams[i].second);
        }
    }
    return Send(false, std::move(url), {});
}

engine::tasks::Task<JsonAnswer> JsonWebRequestWrapper::Post(std::string url, const nlohmann::ordered_json& data) {
    // Written out before the task is returned, so `data` need not outlive this call. Without the
    // replace handler dump would throw on invalid UTF-8.
    return Send(true, std::move(url), data.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

engine::tasks::Task<JsonAnswer> JsonWebRequestWrapper::PostText(std::string url, std::string jsonUtf8) {
    return Send(true, std::move(url), std::move(jsonUtf8));
}

engine::tasks::Task<JsonAnswer> JsonWebRequestWrapper::Send(bool post, std::string url, std::string body) {
    const std::string what = Describe(post, url);
    engine::net::WebRequest request;
    request.method = post ? engine::net::HttpMethod::Post : engine::net::HttpMethod::Get;
    request.url = _baseUrl + url;
    // The joined address is checked, not the base alone: `url` is appended as it is, so it can
    // still change the host when the base has no path.
    if (!IsAllowedUrl(request.url))
        throw WebRequestError(RequestFailure::Refused, 0, {},
                              fmt::format("{}: not sent: the address is neither https nor a loopback address", what));
    for (const auto& [name, value] : _headers) request.headers[name] = value;
    request.body = std::move(body);
    request.timeout = _runtime.Settings().requestTimeout;
    request.followRedirects = false;
    request.maxResponseBytes = kMaxAnswerBytes;

    // Only the runtime is touched from here on: the wrapper may be gone when the answer comes.
    SdkRuntime::RequestTicket ticket(_runtime);
    engine::net::WebResponse response = co_await _runtime.Web().Send(std::move(request));
    if (!response.Ok()) {
        const RequestFailure failure = FailureOf(response.error);
        std::string message =
            failure == RequestFailure::HttpStatus
                ? fmt::format("{}: HTTP {}", what, response.status)
                : fmt::format("{}: {}", what, response.errorText.empty() ? "no answer" : response.errorText);
        // The error takes the body along, so the catcher can still read what the server answered.
        throw WebRequestError(failure, response.status, std::move(response.body), message);
    }
    // An empty body is a success for a POST, reported as {} so that the caller still finds an
    // object at the root; for a GET it is a failure.
    if (response.body.empty()) {
        if (!post)
            throw WebRequestError(RequestFailure::BadAnswer, response.status, {},
                                  fmt::format("{}: the answer is empty, not a JSON object", what));
        co_return JsonAnswer{response.status, {}, engine::data::Document::Parse("{}", what)};
    }
    // Optional because the document is made inside the try but used after it.
    std::optional<engine::data::Document> document;
    try {
        document = engine::data::Document::Parse(response.body, what);
    } catch (const engine::data::DataError& e) {
        throw WebRequestError(RequestFailure::BadAnswer, response.status, std::move(response.body),
                              fmt::format("{}: the answer is not JSON: {}", what, e.Problem()));
    }
    // Valid JSON such as [] or 3 is turned away too, so callers can look up fields on the root
    // without checking its kind.
    if (!document->Root().IsObject())
        throw WebRequestError(RequestFailure::BadAnswer, response.status, std::move(response.body),
                              fmt::format("{}: the answer is {}, not a JSON object", what, document->Root().KindName()));
    co_return JsonAnswer{response.status, std::move(response.body), std::move(*document)};
}

}  // namespace orvane_sdk
