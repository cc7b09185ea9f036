#pragma once
#include <chrono>
#include <cstddef>
#include <map>
#include <string>

#include "engine/tasks/task.h"

namespace engine::net {

enum class HttpMethod { Get, Post };

struct WebRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::map<std::string, std::string> headers{};
    std::string body{};
    // 0: no time-out.
    std::chrono::milliseconds timeout{0};
    // Off for requests that carry a credential: a redirect could hand it to another host. A 3xx
    // answer then comes back as it is, an HttpStatus error.
    bool followRedirects = true;
    // A larger answer ends the transfer as a DataProcessing error; 0: the client's own cap.
    std::size_t maxResponseBytes = 0;
};

enum class WebErrorKind {
    None,        // a 2xx answer
    Connection,  // no answer: DNS, refused, TLS, reset
    HttpStatus,  // an answer with a non-2xx status
    Timeout,
    DataProcessing,  // the transfer broke off or the answer could not be read
};

// A failed request still carries what the server said: the status and body of an error answer
// reach the caller as they came.
struct WebResponse {
    WebErrorKind error = WebErrorKind::None;
    long status = 0;  // 0 when there was no answer
    std::string body{};
    std::string errorText{};
    bool Ok() const { return error == WebErrorKind::None; }
};

// Web requests, polled on the main loop. The result always reaches the awaiting task on a later
// frame, never from inside Send.
class IWebClient {
public:
    virtual ~IWebClient() = default;
    virtual tasks::Task<WebResponse> Send(WebRequest request) = 0;
};

}  // namespace engine::net
