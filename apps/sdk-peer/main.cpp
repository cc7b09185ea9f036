// sdk-peer: a stand-in for the maker's config service and event collector, for tests and for
// trying the game against a server on this machine.
//
//   sdk-peer [--port P] [--document FILE] [--script FILE] [--log FILE]
//
// It listens on 127.0.0.1 (port 0: a free one) and writes "sdk-peer listening on 127.0.0.1:P" to
// the standard error once it accepts requests. Every request is logged, before it is answered,
// as one JSON line: {"seq", "time_ms", "method", "path", "query", "headers", "body", "status"}.
//
// Answers, per "METHOD /path":
//   - from the script, a JSON object whose keys are "METHOD /path" (or "* /path" for any method)
//     and whose values are one answer, a list of answers given in turn (the last one repeats), or
//     {"cycle": true, "answers": [...]} (the list over and over). An answer is
//       {"status": 200, "body": <text, or any JSON value sent as JSON>, "bodyFile": "path",
//        "contentType": "application/json", "headers": {"Location": "..."},
//        "delayMs": 0, "hang": false}
//     "hang" holds the answer for "hangMs" (default 60000) or until the peer stops;
//   - otherwise: GET /api/v1.0/config answers the --document (404 without one),
//     POST /api/v1.0/experiment-variant and POST /collector/event answer 200 {}, anything else 404.
// SIGTERM and SIGINT stop it cleanly.
#include <httplib.h>
#include <signal.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::ordered_json;

std::atomic<bool> g_stop{false};

void OnSignal(int) { g_stop = true; }

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Answer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    int delayMs = 0;
    bool hang = false;
    int hangMs = 60000;
};

Answer ReadAnswer(const ordered_json& j) {
    if (!j.is_object()) throw std::runtime_error("an answer must be an object: " + j.dump());
    Answer a;
    a.status = j.value("status", 200);
    if (j.contains("bodyFile")) {
        a.body = ReadFile(j["bodyFile"].get<std::string>());
    } else if (j.contains("body")) {
        a.body = j["body"].is_string() ? j["body"].get<std::string>() : j["body"].dump();
    }
    a.contentType = j.value("contentType", std::string("application/json"));
    if (j.contains("headers"))
        for (const auto& [k, v] : j["headers"].items()) a.headers.emplace_back(k, v.get<std::string>());
    a.delayMs = j.value("delayMs", 0);
    a.hang = j.value("hang", false);
    a.hangMs = j.value("hangMs", 60000);
    return a;
}

struct Route {
    std::vector<Answer> answers;
    bool cycle = false;
    std::size_t next = 0;

    Answer Take() {
        const std::size_t i = cycle ? next % answers.size() : std::min(next, answers.size() - 1);
        ++next;
        return answers[i];
    }
};

class Peer {
public:
    Peer(std::optional<std::string> document, const std::string& scriptPath, std::ostream& log)
        : _document(std::move(document)), _log(log) {
        if (scriptPath.empty()) return;
        const ordered_json script = ordered_json::parse(ReadFile(scriptPath));
        if (!script.is_object()) throw std::runtime_error("the script must be a JSON object");
        for (const auto& [key, value] : script.items()) {
            Route route;
            if (value.is_array()) {
                for (const auto& a : value) route.answers.push_back(ReadAnswer(a));
            } else if (value.is_object() && value.contains("answers")) {
                route.cycle = value.value("cycle", false);
                for (const auto& a : value["answers"]) route.answers.push_back(ReadAnswer(a));
            } else {
                route.answers.push_back(ReadAnswer(value));
            }
            if (route.answers.empty()) throw std::runtime_error("no answers for " + key);
            _routes[key] = std::move(route);
        }
    }

    void Handle(const httplib::Request& req, httplib::Response& res) {
        const Answer answer = Choose(req);
        Log(req, answer.status);
        if (answer.delayMs > 0) SleepUnlessStopped(answer.delayMs);
        if (answer.hang) SleepUnlessStopped(answer.hangMs);
        res.status = answer.status;
        for (const auto& [k, v] : answer.headers) res.set_header(k, v);
        if (!answer.body.empty()) res.set_content(answer.body, answer.contentType);
    }

private:
    Answer Choose(const httplib::Request& req) {
        std::lock_guard lock(_mutex);
        for (const std::string& key : {req.method + " " + req.path, "* " + req.path}) {
            auto it = _routes.find(key);
            if (it != _routes.end()) return it->second.Take();
        }
        Answer a;
        if (req.method == "GET" && req.path == "/api/v1.0/config") {
            if (_document) {
                a.body = *_document;
            } else {
                a.status = 404;
            }
        } else if (req.method == "POST" &&
                   (req.path == "/api/v1.0/experiment-variant" || req.path == "/collector/event")) {
            a.body = "{}";
        } else {
            a.status = 404;
        }
        return a;
    }

    void Log(const httplib::Request& req, int status) {
        ordered_json line = ordered_json::object();
        std::lock_guard lock(_mutex);
        line["seq"] = ++_seq;
        line["time_ms"] =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        line["method"] = req.method;
        line["path"] = req.path;
        ordered_json query = ordered_json::object();
        for (const auto& [k, v] : req.params) query[k] = v;
        line["query"] = std::move(query);
        ordered_json headers = ordered_json::object();
        for (const auto& [k, v] : req.headers)
            if (k != "REMOTE_ADDR" && k != "REMOTE_PORT" && k != "LOCAL_ADDR" && k != "LOCAL_PORT") headers[k] = v;
        line["headers"] = std::move(headers);
        line["body"] = req.body;
        line["status"] = status;
        _log << line.dump(-1, ' ', false, ordered_json::error_handler_t::replace) << '\n' << std::flush;
    }

    static void SleepUnlessStopped(int ms) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!g_stop && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    std::optional<std::string> _document;
    std::ostream& _log;
    std::mutex _mutex;
    std::map<std::string, Route> _routes;
    long long _seq = 0;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"A stand-in for the SDK's config service and event collector.", "sdk-peer"};
    int port = 0;
    std::string documentPath, scriptPath, logPath;
    app.add_option("--port", port, "The port on 127.0.0.1 (0: a free one)");
    app.add_option("--document", documentPath, "The config document served at GET /api/v1.0/config");
    app.add_option("--script", scriptPath, "Scripted answers (JSON)");
    app.add_option("--log", logPath, "Where the request lines go (default: the standard output)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }

    try {
        std::ofstream logFile;
        if (!logPath.empty()) {
            logFile.open(logPath, std::ios::app);
            if (!logFile) throw std::runtime_error("cannot write " + logPath);
        }
        std::ostream& log = logPath.empty() ? std::cout : logFile;
        std::optional<std::string> document;
        if (!documentPath.empty()) document = ReadFile(documentPath);
        Peer peer(std::move(document), scriptPath, log);

        httplib::Server server;
        server.set_payload_max_length(64u << 20);
        // Held ("hang") answers each keep a thread: enough that a few never starve the rest.
        server.new_task_queue = [] { return new httplib::ThreadPool(64); };
        auto handler = [&peer](const httplib::Request& req, httplib::Response& res) { peer.Handle(req, res); };
        server.Get(".*", handler);
        server.Post(".*", handler);
        server.Put(".*", handler);
        server.Delete(".*", handler);

        const int bound =
            port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
        if (bound < 0) throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));

        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGINT, &action, nullptr);
        std::thread stopper([&] {
            while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            server.stop();
        });
        std::thread listener([&] { server.listen_after_bind(); });
        while (!server.is_running() && !g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::cerr << "sdk-peer listening on 127.0.0.1:" << bound << std::endl;
        listener.join();
        g_stop = true;
        stopper.join();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "sdk-peer: " << e.what() << std::endl;
        return 1;
    }
}
