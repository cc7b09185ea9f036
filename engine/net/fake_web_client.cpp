/*
 * Plays back scripted web answers: Send picks the answer first, then spends frames or the time-out
 * waiting, without touching the fake again.
 */
#include "engine/net/fake_web_client.h"

namespace engine::net {

std::optional<WebResponse> FakeWebClient::NextAnswer(const WebRequest& request) {
    if (!_script.empty()) {
        auto answer = std::move(_script.front());
        _script.pop_front();
        return answer;
    }
    if (_responder) return _responder(request);
    return Error(WebErrorKind::Connection, "FakeWebClient: no scripted answer");
}

tasks::Task<WebResponse> FakeWebClient::Send(WebRequest request) {
    _requests.push_back(request);
    std::optional<WebResponse> answer = NextAnswer(request);
    // Lives in the coroutine frame, so the count also drops when a waiting task is destroyed; the
    // shared pointer keeps the counter alive after the fake.
    struct InFlight {
        std::shared_ptr<int> count;
        explicit InFlight(std::shared_ptr<int> c) : count(std::move(c)) { ++*count; }
        ~InFlight() { --*count; }
    } inFlight(_inFlight);
    // Everything the wait needs is copied out first: the fake may be gone when the answer comes.
    tasks::Scheduler& scheduler = _loop.Tasks();
    const int latency = _latencyFrames;
    const auto timeout = request.timeout;

    if (!answer) {
        // Without a time-out this wait never ends, and the task stays suspended until it is
        // destroyed.
        if (timeout.count() <= 0) co_await scheduler.WaitUntil([] { return false; });
        co_await scheduler.Delay(timeout, tasks::TimeKind::Unscaled);
        co_return Error(WebErrorKind::Timeout, "timed out");
    }
    for (int i = 0; i < latency; ++i) co_await scheduler.NextFrame();
    co_return std::move(*answer);
}

}  // namespace engine::net
