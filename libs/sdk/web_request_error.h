#pragma once
#include <stdexcept>
#include <string>

namespace orvane_sdk {

enum class RequestFailure {
    Refused,     // never sent: the address is neither https nor loopback, or a header is unsafe
    Connection,  // no answer: refused, DNS, TLS, reset
    Timeout,     // no answer within the SDK's time-out
    Transfer,    // the answer broke off, or was larger than the SDK takes
    HttpStatus,  // an answer with a status outside 2xx (an unfollowed 3xx too)
    BadAnswer,   // a 2xx answer whose body is not a JSON object
};

// A failed SDK request. The message is the request ("GET /config") and what went wrong, never a
// header (the bearer token stays out of every log). The status and body of an error answer come
// with it, as the server sent them.
class WebRequestError : public std::runtime_error {
public:
    WebRequestError(RequestFailure failure, long status, std::string body, const std::string& message)
        : std::runtime_error(message), _failure(failure), _status(status), _body(std::move(body)) {}

    RequestFailure Failure() const { return _failure; }
    // 0 when there was no answer.
    long Status() const { return _status; }
    const std::string& Body() const { return _body; }
    // Every failure but an error status: nothing usable came back (refused, no answer, late,
    // broken, oversized, garbage or not an object).
    bool IsNetworkFailure() const { return _failure != RequestFailure::HttpStatus; }

private:
    RequestFailure _failure;
    long _status;
    std::string _body;
};

}  // namespace orvane_sdk
