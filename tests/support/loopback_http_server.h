#pragma once
#include <httplib.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace test_support {

// An HTTP server on 127.0.0.1 and a free port, for tests of code that makes web requests. Start it
// in the test's set-up and stop it in tear-down (or let the destructor stop it).
//
// Handlers run on the server's own threads. They may be set or replaced at any time, also while
// running; a path without a handler answers 404. Every request is recorded before its handler
// runs, so once the client has its answer the record is there.
class LoopbackHttpServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    struct Recorded {
        std::string method;
        std::string path;
        httplib::Headers headers;
        std::string body;
        bool HasHeader(const std::string& name) const { return headers.find(name) != headers.end(); }
        std::string Header(const std::string& name) const;
    };

    LoopbackHttpServer() = default;
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Binds and starts listening; returns once the server is running.
    void Start();
    void Stop();

    int Port() const { return _port; }
    std::string Url(std::string_view path = "/") const;

    void Handle(std::string method, std::string path, Handler handler);
    void Get(std::string path, Handler handler) { Handle("GET", std::move(path), std::move(handler)); }
    void Post(std::string path, Handler handler) { Handle("POST", std::move(path), std::move(handler)); }
    // A fixed answer.
    void Answer(std::string method, std::string path, int status, std::string body,
                std::string contentType = "text/plain");

    std::vector<Recorded> Requests() const;
    std::size_t RequestCount() const;

private:
    void Dispatch(const httplib::Request& request, httplib::Response& response);

    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    mutable std::mutex _mutex;
    std::map<std::pair<std::string, std::string>, Handler> _handlers;
    std::vector<Recorded> _requests;
};

}  // namespace test_support
