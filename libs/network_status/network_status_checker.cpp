#include "libs/network_status/network_status_checker.h"

#include <exception>
#include <utility>

namespace quillfern::network_status {

using engine::tasks::CancellationSource;
using engine::tasks::CancellationToken;
using engine::tasks::OperationCanceledException;
using engine::tasks::Task;

struct NetworkStatusChecker::Run {
    CancellationSource cancel;
    // Status requests in flight; destroying a frame here abandons its web request.
    engine::tasks::TaskScope requests;
};

struct NetworkStatusChecker::PendingRequest {
    bool done = false;
    bool ok = false;
};

NetworkStatusChecker::NetworkStatusChecker(engine::net::IWebClient& webClient,
                                           const engine::platform::IReachability& reachability,
                                           engine::loop::MainLoop& loop, std::string statusUrl, int requestTimeout,
                                           int connectionTestInterval)
    : _webClient(webClient),
      _reachability(reachability),
      _loop(loop),
      _statusUrl(std::move(statusUrl)),
      _requestTimeout(requestTimeout),
      _connectionTestInterval(connectionTestInterval),
      _isConnected(reachability.Current() != engine::platform::Reachability::None),
      _unscoped(std::make_unique<Run>()) {}

NetworkStatusChecker::~NetworkStatusChecker() {
    // Outside callers still waiting on a test end with "not connected" instead of resuming into us.
    _unscoped->cancel.Cancel();
    if (_run) _run->cancel.Cancel();
}

NetworkStatusChecker::ListenerToken NetworkStatusChecker::AddStatusChangeListener(Listener listener) {
    return _onStatusChange.Add(std::move(listener));
}

void NetworkStatusChecker::RemoveStatusChangeListener(ListenerToken token) { _onStatusChange.Remove(token); }

void NetworkStatusChecker::Start() {
    if (_isRunning) return;
    _isRunning = true;
    _run = std::make_shared<Run>();
    _loops.Run(ConnectionTestLoop(_run));
    // A listener of the first test may already have stopped this run.
    if (_run) _loops.Run(ReachabilityLoop(_run));
}

void NetworkStatusChecker::Stop() {
    _isRunning = false;
    if (!_run) return;
    // The loops keep the run alive until they notice the cancellation at the next frame.
    auto run = std::move(_run);
    run->cancel.Cancel();
    run->requests.CancelAll();
}

Task<bool> NetworkStatusChecker::TestActualConnection(int timeout) {
    CancellationToken token = _unscoped->cancel.Token();
    bool ok = co_await StatusRequest(timeout < 0 ? _requestTimeout : timeout, *_unscoped, token);
    if (token.IsCancellationRequested()) co_return false;  // the checker is gone
    UpdateStatus(ok);
    co_return ok;
}

Task<void> NetworkStatusChecker::ConnectionTestLoop(std::shared_ptr<Run> run) {
    CancellationToken token = run->cancel.Token();
    while (!token.IsCancellationRequested()) {
        bool ok = co_await StatusRequest(_requestTimeout, *run, token);
        if (token.IsCancellationRequested()) break;
        UpdateStatus(ok);
        if (token.IsCancellationRequested()) break;  // a listener stopped the checker
        bool cancelled = false;
        try {
            co_await _loop.Tasks().DelaySeconds(_connectionTestInterval, engine::tasks::TimeKind::Game, token);
        } catch (const OperationCanceledException&) {
            cancelled = true;
        }
        if (cancelled) break;
    }
}

Task<void> NetworkStatusChecker::ReachabilityLoop(std::shared_ptr<Run> run) {
    CancellationToken token = run->cancel.Token();
    while (!token.IsCancellationRequested()) {
        // Reachability can only report a loss; only a status request turns the flag back on.
        if (_isConnected && _reachability.Current() == engine::platform::Reachability::None) UpdateStatus(false);
        if (token.IsCancellationRequested()) break;
        bool cancelled = false;
        try {
            co_await _loop.Tasks().NextFrame(token);
        } catch (const OperationCanceledException&) {
            cancelled = true;
        }
        if (cancelled) break;
    }
}

Task<bool> NetworkStatusChecker::StatusRequest(int timeout, Run& run, CancellationToken token) {
    engine::net::WebRequest request;
    request.method = engine::net::HttpMethod::Get;
    request.url = _statusUrl;
    request.timeout = std::chrono::seconds(timeout > 0 ? timeout : 0);
    auto pending = std::make_shared<PendingRequest>();
    run.requests.Run(SendStatusRequest(_webClient, std::move(request), pending));
    // Polled rather than resumed from the request, so that a listener may stop the checker (and so
    // drop the request's frame) without destroying a frame that is running. Named: g++ 12 destroys
    // a capturing lambda twice when it is a temporary of a co_await expression.
    auto isDone = [pending] { return pending->done; };
    bool cancelled = false;
    try {
        co_await _loop.Tasks().WaitUntil(isDone, token);
    } catch (const OperationCanceledException&) {
        cancelled = true;
    }
    co_return !cancelled && pending->ok;
}

Task<void> NetworkStatusChecker::SendStatusRequest(engine::net::IWebClient& client, engine::net::WebRequest request,
                                                  std::shared_ptr<PendingRequest> pending) {
    bool ok = false;
    try {
        engine::net::WebResponse response = co_await client.Send(std::move(request));
        ok = response.Ok();
    } catch (...) {
        ok = false;  // every failure only means "not connected"
    }
    pending->ok = ok;
    pending->done = true;
}

void NetworkStatusChecker::UpdateStatus(bool isConnected) {
    if (isConnected == _isConnected) return;
    _isConnected = isConnected;
    _onStatusChange.Invoke(isConnected);
}

}  // namespace quillfern::network_status
