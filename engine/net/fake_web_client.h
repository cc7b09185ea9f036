#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/loop/main_loop.h"
#include "engine/net/web_request.h"

namespace engine::net {

// A scripted IWebClient for tests: records every request and answers from a script, always on a
// later frame, like the real client. An answer of "silence" never comes; such a request ends with
// a Timeout once its time-out has passed on the loop's unscaled time (and never without one).
// Waiting tasks touch only their own frame, so the fake may go before them.
class FakeWebClient final : public IWebClient {
public:
    // nullopt means silence.
    using Responder = std::function<std::optional<WebResponse>(const WebRequest&)>;

    explicit FakeWebClient(loop::MainLoop& loop) : _loop(loop) {}

    tasks::Task<WebResponse> Send(WebRequest request) override;

    // Answers for the next requests, in order; they come before the responder.
    void Enqueue(WebResponse response) { _script.emplace_back(std::move(response)); }
    void EnqueueSilence() { _script.emplace_back(std::nullopt); }
    // Answers whatever the queue does not; by default a Connection error.
    void SetResponder(Responder responder) { _responder = std::move(responder); }
    // Frames an answer takes to arrive, at least 1.
    void SetLatencyFrames(int frames) { _latencyFrames = frames < 1 ? 1 : frames; }

    const std::vector<WebRequest>& Requests() const { return _requests; }
    // Requests whose tasks are still waiting for their answer.
    int InFlight() const { return *_inFlight; }

    static WebResponse Ok(std::string body = {}, long status = 200) {
        return WebResponse{WebErrorKind::None, status, std::move(body), {}};
    }
    static WebResponse Status(long status, std::string body = {}) {
        return WebResponse{WebErrorKind::HttpStatus, status, std::move(body), "HTTP " + std::to_string(status)};
    }
    static WebResponse Error(WebErrorKind kind, std::string text = "scripted failure") {
        return WebResponse{kind, 0, {}, std::move(text)};
    }

private:
    std::optional<WebResponse> NextAnswer(const WebRequest& request);

    loop::MainLoop& _loop;
    std::deque<std::optional<WebResponse>> _script;
    Responder _responder;
    int _latencyFrames = 1;
    std::vector<WebRequest> _requests;
    std::shared_ptr<int> _inFlight = std::make_shared<int>(0);
};

}  // namespace engine::net
