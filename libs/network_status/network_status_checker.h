#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/loop/main_loop.h"
#include "engine/net/web_request.h"
#include "engine/platform/platform.h"
#include "engine/signals/callback.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"

// Keeps a connected / not connected flag and tells listeners when it flips.
//
//   Stopped --Start()--> Running --Stop()--> Stopped      (the flag keeps its value while stopped)
//
// A run is two loops sharing one cancellation source:
//   test loop:         status request now, then every interval (the only way back to "connected")
//   reachability loop: every frame, a lost platform reachability turns the flag off at once
// Stop cancels the run: its waits end and its request in flight is abandoned. Start makes a new
// run, so a Stop then Start within one frame still leaves exactly one pair of loops.
namespace quillfern::network_status {

class NetworkStatusChecker {
public:
    using Listener = std::function<void(bool)>;
    using ListenerToken = engine::signals::Token;

    NetworkStatusChecker(engine::net::IWebClient& webClient, const engine::platform::IReachability& reachability,
                         engine::loop::MainLoop& loop, std::string statusUrl, int requestTimeout,
                         int connectionTestInterval);
    ~NetworkStatusChecker();
    NetworkStatusChecker(const NetworkStatusChecker&) = delete;
    NetworkStatusChecker& operator=(const NetworkStatusChecker&) = delete;

    bool IsConnected() const { return _isConnected; }
    bool IsRunning() const { return _isRunning; }

    ListenerToken AddStatusChangeListener(Listener listener);
    void RemoveStatusChangeListener(ListenerToken token);

    void Start();
    void Stop();

    // A real status request now; a negative timeout (seconds) means the checker's own.
    engine::tasks::Task<bool> TestActualConnection(int timeout);

private:
    struct Run;
    struct PendingRequest;

    engine::tasks::Task<void> ConnectionTestLoop(std::shared_ptr<Run> run);
    engine::tasks::Task<void> ReachabilityLoop(std::shared_ptr<Run> run);
    // Sends the status request inside the given run's scope; false for every kind of failure.
    engine::tasks::Task<bool> StatusRequest(int timeout, Run& run, engine::tasks::CancellationToken token);
    // Static: it must not touch the checker, which may stop (and drop this frame) at any time.
    static engine::tasks::Task<void> SendStatusRequest(engine::net::IWebClient& client,
                                                       engine::net::WebRequest request,
                                                       std::shared_ptr<PendingRequest> pending);
    void UpdateStatus(bool isConnected);

    engine::net::IWebClient& _webClient;
    const engine::platform::IReachability& _reachability;
    engine::loop::MainLoop& _loop;
    std::string _statusUrl;

    int _requestTimeout;
    int _connectionTestInterval;
    bool _isRunning = false;
    bool _isConnected;
    engine::signals::Callback<bool> _onStatusChange;

    std::shared_ptr<Run> _run;       // the current run; none while stopped
    std::unique_ptr<Run> _unscoped;  // requests of TestActualConnection calls from outside a run
    engine::tasks::TaskScope _loops;  // last: no loop resumes into a destroyed checker
};

}  // namespace quillfern::network_status
