#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/loop/main_loop.h"
#include "engine/net/curl_handle.h"
#include "engine/net/web_request.h"
#include "engine/signals/connection.h"

namespace engine::net {

struct CurlWebClientOptions {
    std::string userAgent = "Reelbound/" REELBOUND_VERSION;
    // A larger answer is cut off as a data-processing error rather than filling memory.
    std::size_t maxResponseBytes = 16u << 20;
};

// Web requests on libcurl's multi interface, driven from the main loop's pre-update phase: no
// threads of ours, and no callback ever runs outside a frame.
//
//   Send ──> transfer added ──poll (each pre-update)──> finished / failed / past its deadline
//        └─> awaiting task resumes in a task pump of a LATER frame than the one Send ran in
//
// A request's time-out is enforced twice: by curl in real time, and against the loop's unscaled
// time, so a virtual (--fast) run that races through frames still gives up after the same number
// of game seconds, and never piles up requests against a silent address.
//
// Ending early:
//   - A task destroyed while waiting (its scope went) cancels its transfer at once.
//   - Destroying the client cancels every transfer and releases its handle; each waiting task is
//     then resumed at the next task pump with a Connection error ("cancelled"). The task touches
//     only its own shared result, never the client, so nothing resumes into freed memory.
class CurlWebClient final : public IWebClient {
public:
    using Options = CurlWebClientOptions;

    explicit CurlWebClient(loop::MainLoop& loop, Options options = {});
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    tasks::Task<WebResponse> Send(WebRequest request) override;

    std::size_t InFlight() const { return _transfers.size(); }

private:
    struct Outcome;
    struct Transfer;

    std::shared_ptr<Outcome> Start(WebRequest request);
    void Poll();
    void Finish(CURL* easy, CURLcode code);
    void Drop(CURL* easy, WebResponse response);
    void Abandon(CURL* easy);

    loop::MainLoop& _loop;
    Options _options;
    CurlGlobal _global;
    CurlMulti _multi;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> _transfers;  // destroyed before the multi
    signals::Connection _poll;  // last: no poll runs while the members above are torn down
};

}  // namespace engine::net
