/*
 * Runs an HTTP server on a background thread, where a test can script the answers and look at what
 * arrived. Start sends the requests of five methods through Dispatch, which records each one and
 * then picks a handler by exact method and path. The mutex guards the handler map and the record
 * list, which the test's thread and the server's threads share. Url gives a usable address only
 * after Start, since the port comes from the bind.
 */
#include "loopback_http_server.h"

#include <chrono>
#include <stdexcept>

namespace test_support {

// A missing header and an empty one both give an empty string; HasHeader tells them apart.
std::string LoopbackHttpServer::Recorded::Header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

// Destroying a joinable std::thread would end the program, so the thread is joined before the
// members go.
LoopbackHttpServer::~LoopbackHttpServer() { Stop(); }

void LoopbackHttpServer::Start() {
    if (_thread.joinable()) return;
    httplib::Server::Handler dispatch = [this](const httplib::Request& req, httplib::Response& res) {
        Dispatch(req, res);
    };
    _server.Get(".*", dispatch);
    _server.Post(".*", dispatch);
    _server.Put(".*", dispatch);
    _server.Patch(".*", dispatch);
    _server.Delete(".*", dispatch);
    // One request per connection: a kept-alive connection would hold Stop() for the keep-alive
    // time-out while the worker waits for a next request that never comes.
    _server.set_keep_alive_max_count(1);

    // Binding on the caller's thread makes the port known, and lets a failure throw here, before
    // the server thread exists.
    _port = _server.bind_to_any_port("127.0.0.1");
    if (_port <= 0) throw std::runtime_error("LoopbackHttpServer: cannot bind 127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    // This httplib has no wait_until_ready; the socket already accepts, so this ends at once.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!_server.is_running()) {
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("LoopbackHttpServer: did not start");
        std::this_thread::yield();
    }
}

void LoopbackHttpServer::Stop() {
    if (!_thread.joinable()) return;
    // The order matters: stop makes the listening call return, and without that join would wait
    // forever.
    _server.stop();
    _thread.join();
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + std::string(path);
}

void LoopbackHttpServer::Handle(std::string method, std::string path, Handler handler) {
    std::lock_guard lock(_mutex);
    // Assignment replaces an earlier handler for the same method and path.
    _handlers[{std::move(method), std::move(path)}] = std::move(handler);
}

void LoopbackHttpServer::Answer(std::string method, std::string path, int status, std::string body,
                                std::string contentType) {
    Handle(std::move(method), std::move(path),
           [status, body = std::move(body), contentType = std::move(contentType)](const httplib::Request&,
                                                                                  httplib::Response& res) {
               res.status = status;
               res.set_content(body, contentType.c_str());
           });
}

std::vector<LoopbackHttpServer::Recorded> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

std::size_t LoopbackHttpServer::RequestCount() const {
    std::lock_guard lock(_mutex);
    return _requests.size();
}

void LoopbackHttpServer::Dispatch(const httplib::Request& request, httplib::Response& response) {
    // The handler is copied under the lock and called after its release, so it may itself call
    // Handle or Requests without a deadlock.
    Handler handler;
    {
        std::lock_guard lock(_mutex);
        _requests.push_back(Recorded{request.method, request.path, request.headers, request.body});
        auto it = _handlers.find({request.method, request.path});
        if (it != _handlers.end()) handler = it->second;
    }
    if (handler) {
        handler(request, response);
    } else {
        response.status = 404;
        response.set_content("no handler", "text/plain");
    }
}

}  // namespace test_support
