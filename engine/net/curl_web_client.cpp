#include "engine/net/curl_web_client.h"

#include <fmt/format.h>

#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {
namespace {

bool IsHeaderNameChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// A line break in a name or value would let one header smuggle in others (or a second request).
bool IsValidHeader(std::string_view name, std::string_view value) {
    if (name.empty()) return false;
    for (char c : name)
        if (!IsHeaderNameChar(c)) return false;
    for (unsigned char c : value)
        if ((c < 0x20 && c != '\t') || c == 0x7f) return false;
    return true;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

WebErrorKind Classify(CURLcode code, long status) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT: return WebErrorKind::Timeout;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_USE_SSL_FAILED:
        case CURLE_SEND_ERROR:
        case CURLE_GOT_NOTHING: return WebErrorKind::Connection;
        // A reset before any answer is a connection failure; after one, a broken transfer.
        case CURLE_RECV_ERROR: return status == 0 ? WebErrorKind::Connection : WebErrorKind::DataProcessing;
        default: return WebErrorKind::DataProcessing;
    }
}

}  // namespace

// Shared by a transfer and the task awaiting it, so either may end first.
struct CurlWebClient::Outcome {
    CurlWebClient* owner = nullptr;  // set while the transfer runs; cleared when it ends or the client goes
    CURL* easy = nullptr;
    std::uint64_t sendFrame = 0;
    bool done = false;
    WebResponse response;
};

struct CurlWebClient::Transfer {
    CURLM* multi = nullptr;  // the client's, which outlives every transfer
    CurlEasy easy;
    CurlHeaderList headers;
    std::string requestBody;  // curl reads the POST body from here while the transfer runs
    std::string responseBody;
    std::size_t maxResponseBytes = 0;
    bool tooLarge = false;
    bool added = false;
    bool hasDeadline = false;
    double deadline = 0;  // on the loop's unscaled time
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::shared_ptr<Outcome> outcome;

    ~Transfer() {
        if (added) curl_multi_remove_handle(multi, easy.get());
    }

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const std::size_t n = size * count;
        if (t->responseBody.size() + n > t->maxResponseBytes) {
            t->tooLarge = true;
            return 0;  // anything but n stops the transfer
        }
        t->responseBody.append(data, n);
        return n;
    }
};

CurlWebClient::CurlWebClient(loop::MainLoop& loop, Options options)
    : _loop(loop), _options(std::move(options)), _multi(curl_multi_init()) {
    _poll = _loop.OnPreUpdate().Connect([this](float) { Poll(); });
}

CurlWebClient::~CurlWebClient() {
    _poll.Reset();
    for (auto& [easy, transfer] : _transfers) {
        Outcome& o = *transfer->outcome;
        o.response = WebResponse{WebErrorKind::Connection, 0, {}, "cancelled: the web client was shut down"};
        o.done = true;
        o.owner = nullptr;
    }
    _transfers.clear();
}

tasks::Task<WebResponse> CurlWebClient::Send(WebRequest request) {
    std::shared_ptr<Outcome> outcome = Start(std::move(request));
    // The awaiting task's frame may be destroyed first (its scope went): stop the transfer with it.
    struct AbandonOnDestroy {
        Outcome& outcome;
        ~AbandonOnDestroy() {
            if (outcome.owner) outcome.owner->Abandon(outcome.easy);
        }
    } guard{*outcome};
    tasks::Scheduler& scheduler = _loop.Tasks();
    co_await scheduler.WaitUntil([o = outcome.get(), s = &scheduler] { return o->done && s->Frame() > o->sendFrame; });
    co_return std::move(outcome->response);
}

std::shared_ptr<CurlWebClient::Outcome> CurlWebClient::Start(WebRequest request) {
    auto outcome = std::make_shared<Outcome>();
    outcome->sendFrame = _loop.Time().frame;
    // Requests that cannot start still answer on a later frame, like every other failure.
    auto fail = [&](WebErrorKind kind, std::string text) {
        outcome->response = WebResponse{kind, 0, {}, std::move(text)};
        outcome->done = true;
        return outcome;
    };
    if (!_global.Ok() || !_multi) return fail(WebErrorKind::Connection, "libcurl could not be initialised");

    auto transfer = std::make_unique<Transfer>();
    transfer->multi = _multi.get();
    transfer->maxResponseBytes = request.maxResponseBytes > 0 ? request.maxResponseBytes : _options.maxResponseBytes;
    transfer->easy.reset(curl_easy_init());
    CURL* e = transfer->easy.get();
    if (!e) return fail(WebErrorKind::Connection, "libcurl could not create a request");

    auto addHeader = [&](const std::string& line) {
        curl_slist* head = curl_slist_append(transfer->headers.get(), line.c_str());
        if (head && !transfer->headers) transfer->headers.reset(head);
        return head != nullptr;
    };
    for (const auto& [name, value] : request.headers) {
        if (!IsValidHeader(name, value))
            return fail(WebErrorKind::DataProcessing, fmt::format("invalid header {:?}", name));
        if (EqualsIgnoreCase(name, "Expect")) continue;
        // "Name;" is curl's spelling of a header sent with an empty value ("Name:" would remove it).
        if (!addHeader(value.empty() ? name + ";" : name + ": " + value))
            return fail(WebErrorKind::DataProcessing, "out of memory");
    }
    // An empty Expect stops curl from waiting for "100 Continue" before sending a POST body.
    if (!addHeader("Expect:")) return fail(WebErrorKind::DataProcessing, "out of memory");

    CURLcode rc = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
        if (rc == CURLE_OK) rc = curl_easy_setopt(e, option, value);
    };
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    set(CURLOPT_MAXREDIRS, 5L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_NOSIGNAL, 1L);  // no SIGALRM for DNS time-outs: the game owns its signal handlers
    set(CURLOPT_ACCEPT_ENCODING, "");
    set(CURLOPT_USERAGENT, _options.userAgent.c_str());
    set(CURLOPT_HTTPHEADER, transfer->headers.get());
    set(CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    set(CURLOPT_WRITEFUNCTION, &Transfer::Write);
    set(CURLOPT_WRITEDATA, transfer.get());
    if (request.method == HttpMethod::Post) {
        transfer->requestBody = std::move(request.body);
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->requestBody.size()));
        set(CURLOPT_POSTFIELDS, transfer->requestBody.data());
    } else {
        set(CURLOPT_HTTPGET, 1L);
    }
    if (request.timeout.count() > 0) {
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
        transfer->hasDeadline = true;
        transfer->deadline = _loop.Time().unscaledTime + static_cast<double>(request.timeout.count()) / 1000.0;
    }
    if (rc != CURLE_OK) return fail(WebErrorKind::DataProcessing, curl_easy_strerror(rc));
    // Dropping a transfer whose name lookup still runs (its deadline passed, or its task went) would
    // otherwise make curl join the resolver thread on the main loop: without a network that froze a
    // frame for as long as the system resolver waits (seconds). Quick exit lets the thread end on its
    // own. An older libcurl without the option only keeps that wait, so its refusal is not an error.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);

    if (curl_multi_add_handle(_multi.get(), e) != CURLM_OK)
        return fail(WebErrorKind::Connection, "libcurl refused the request");
    transfer->added = true;
    transfer->outcome = outcome;
    outcome->owner = this;
    outcome->easy = e;
    _transfers.emplace(e, std::move(transfer));
    return outcome;
}

void CurlWebClient::Poll() {
    if (_transfers.empty()) return;
    int running = 0;
    curl_multi_perform(_multi.get(), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(_multi.get(), &queued)) {
        if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
    }

    const double now = _loop.Time().unscaledTime;
    std::vector<CURL*> expired;  // allocates only when something expired
    for (const auto& [easy, transfer] : _transfers)
        if (transfer->hasDeadline && now >= transfer->deadline) expired.push_back(easy);
    for (CURL* easy : expired) Drop(easy, WebResponse{WebErrorKind::Timeout, 0, {}, "timed out"});
}

void CurlWebClient::Finish(CURL* easy, CURLcode code) {
    auto it = _transfers.find(easy);
    if (it == _transfers.end()) return;
    Transfer& t = *it->second;
    WebResponse r;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
    r.body = std::move(t.responseBody);
    if (code == CURLE_OK) {
        if (r.status < 200 || r.status > 299) {
            r.error = WebErrorKind::HttpStatus;
            r.errorText = fmt::format("HTTP {}", r.status);
        }
    } else if (t.tooLarge) {
        r.error = WebErrorKind::DataProcessing;
        r.errorText = fmt::format("the answer is larger than {} bytes", t.maxResponseBytes);
    } else {
        r.error = Classify(code, r.status);
        r.errorText = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
    }
    Drop(easy, std::move(r));
}

void CurlWebClient::Drop(CURL* easy, WebResponse response) {
    auto it = _transfers.find(easy);
    if (it == _transfers.end()) return;
    Outcome& o = *it->second->outcome;
    o.response = std::move(response);
    o.done = true;
    o.owner = nullptr;
    _transfers.erase(it);
}

void CurlWebClient::Abandon(CURL* easy) {
    auto it = _transfers.find(easy);
    if (it == _transfers.end()) return;
    it->second->outcome->owner = nullptr;
    _transfers.erase(it);
}

}  // namespace engine::net
