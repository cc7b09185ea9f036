#pragma once
#include <cstddef>
#include <vector>

#include "engine/di/inject.h"
#include "engine/loop/clock.h"
#include "engine/loop/main_loop.h"
#include "engine/net/web_request.h"
#include "libs/sdk/sdk_settings.h"

namespace orvane_sdk {

class DebounceDispatcher;

// What the SDK runs on (the main loop, the web client, the wall clock, its settings), and what it
// has under way: the requests in flight and the delayed writes not yet run. The quit hook asks
// both, so a quit neither cuts a report off nor loses the last writes:
//
//   quit -> wait (at most 2 s) while RequestsInFlight() > 0 -> RunPendingWrites() -> preferences saved
class SdkRuntime {
public:
    using Inject = engine::di::Inject<engine::loop::MainLoop&, engine::net::IWebClient&, engine::loop::IWallClock&,
                                      const SdkSettings&>;
    SdkRuntime(engine::loop::MainLoop& loop, engine::net::IWebClient& web, engine::loop::IWallClock& clock,
               const SdkSettings& settings)
        : _loop(loop), _web(web), _clock(clock), _settings(settings) {}
    SdkRuntime(const SdkRuntime&) = delete;
    SdkRuntime& operator=(const SdkRuntime&) = delete;

    engine::loop::MainLoop& Loop() const { return _loop; }
    engine::net::IWebClient& Web() const { return _web; }
    engine::loop::IWallClock& Clock() const { return _clock; }
    const SdkSettings& Settings() const { return _settings; }

    int RequestsInFlight() const { return _requestsInFlight; }
    // Runs every delayed write that is still waiting, now, in the order their dispatchers were made.
    void RunPendingWrites();
    std::size_t PendingWrites() const;

    // Held by a request for as long as it runs.
    class RequestTicket {
    public:
        explicit RequestTicket(SdkRuntime& runtime) : _runtime(&runtime) { ++_runtime->_requestsInFlight; }
        ~RequestTicket() { --_runtime->_requestsInFlight; }
        RequestTicket(const RequestTicket&) = delete;
        RequestTicket& operator=(const RequestTicket&) = delete;

    private:
        SdkRuntime* _runtime;
    };

private:
    friend class DebounceDispatcher;
    void Add(DebounceDispatcher* dispatcher) { _dispatchers.push_back(dispatcher); }
    void Remove(DebounceDispatcher* dispatcher) { std::erase(_dispatchers, dispatcher); }

    engine::loop::MainLoop& _loop;
    engine::net::IWebClient& _web;
    engine::loop::IWallClock& _clock;
    const SdkSettings& _settings;
    int _requestsInFlight = 0;
    std::vector<DebounceDispatcher*> _dispatchers;
};

}  // namespace orvane_sdk
