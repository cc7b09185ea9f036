/*
 * Starts sdk-peer with a document and a script, sends it a fixed list of HTTP requests and
 * compares each answer, then stops it and compares its log with the same list. The list serves
 * both halves: entry i is the i-th request sent and must be the i-th log line. Inserting or moving
 * an entry therefore shifts the log checks that use fixed indexes.
 */
#include <httplib.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "child_process.h"
#include "support/temp_dir.h"

using apps_test::ChildProcess;
using nlohmann::json;

namespace {

// Reads one JSON value per line. A line that is not valid JSON makes json::parse throw, which
// fails the test.
std::vector<json> LogLines(const std::filesystem::path& log) {
    std::ifstream in(log);
    std::vector<json> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(json::parse(line));
    return lines;
}

}  // namespace

// The scripting the process tests of the SDK's services rely on.
TEST(SdkPeer, AnswersFromItsScriptForAnyPathAndLogsEveryRequest) {
    test_support::TempDir dir;
    test_support::WriteFile(dir / "document.json",
                            R"({"remote_config":{"parameters":[],"conditions":[]},"experiments":[]})");
    // Two kinds of answer list are covered. With "cycle" the list starts over, so three posts get
    // 503, 200, 503; a plain array stays on its last answer, so three gets of /steps get 500, 200,
    // 200.
    test_support::WriteFile(dir / "script.json", R"({
        "POST /collector/event": {"cycle": true, "answers": [{"status": 503}, {"status": 200, "body": {"ok": true}}]},
        "GET /moved": {"status": 301, "headers": {"Location": "/elsewhere"}},
        "GET /steps": [{"status": 500}, {"status": 200, "body": "fine", "contentType": "text/plain"}],
        "* /teapot": {"status": 418, "body": "short and stout", "contentType": "text/plain"}
    })");
    ChildProcess peer({SDK_PEER_EXECUTABLE, "--document", (dir / "document.json").string(), "--script",
                       (dir / "script.json").string(), "--log", (dir / "log.jsonl").string()});
    ASSERT_TRUE(peer.WaitForError("listening on 127.0.0.1:", std::chrono::seconds(20))) << peer.ErrorSoFar();
    peer.WaitForError("\n", std::chrono::seconds(5));
    const std::string err = peer.ErrorSoFar();
    const int port = std::stoi(err.substr(err.rfind(':') + 1));

    // httplib does not follow redirects by default, which is why the 301 of /moved reaches the
    // comparison.
    httplib::Client client("127.0.0.1", port);
    const httplib::Headers bearer = {{"Authorization", "Bearer t"}};
    struct Case {
        const char* method;
        const char* path;
        int status;
        const char* body;
    } cases[] = {
        {"GET", "/api/v1.0/config?x=1", 200, R"({"remote_config":{"parameters":[],"conditions":[]},"experiments":[]})"},
        {"POST", "/api/v1.0/experiment-variant", 200, "{}"},
        {"POST", "/collector/event", 503, ""},
        {"POST", "/collector/event", 200, R"({"ok":true})"},
        {"POST", "/collector/event", 503, ""},
        {"GET", "/moved", 301, ""},
        {"GET", "/steps", 500, ""},
        {"GET", "/steps", 200, "fine"},
        {"GET", "/steps", 200, "fine"},
        {"DELETE", "/teapot", 418, "short and stout"},
        {"GET", "/nothing/here", 404, ""},
    };
    for (const auto& c : cases) {
        // A method other than GET or POST is sent as DELETE, so a new verb in the table needs its
        // own branch here.
        httplib::Result r = std::string(c.method) == "GET" ? client.Get(c.path, bearer)
                            : std::string(c.method) == "POST"
                                ? client.Post(c.path, bearer, R"({"e":1})", "application/json")
                                : client.Delete(c.path, bearer);
        ASSERT_TRUE(r) << c.method << " " << c.path;
        EXPECT_EQ(r->status, c.status) << c.method << " " << c.path;
        EXPECT_EQ(r->body, c.body) << c.method << " " << c.path;
    }
    // The log is read after the peer has exited, so no line is still being written.
    peer.Signal(SIGTERM);
    EXPECT_EQ(peer.Wait(std::chrono::seconds(20)).exitCode, 0);

    const std::vector<json> lines = LogLines(dir / "log.jsonl");
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The peer numbers requests from 1, while the index here starts at 0.
        EXPECT_EQ(lines[i]["seq"], i + 1);
        EXPECT_EQ(lines[i]["method"], cases[i].method);
        EXPECT_EQ(lines[i]["status"], cases[i].status);
        EXPECT_EQ(lines[i]["headers"]["Authorization"], "Bearer t");
        EXPECT_TRUE(lines[i]["time_ms"].is_number_integer());
    }
    // The query is logged apart from the path: "/api/v1.0/config?x=1" becomes the path and
    // {"x":"1"}, with the value as a string.
    EXPECT_EQ(lines[0]["path"], "/api/v1.0/config");
    EXPECT_EQ(lines[0]["query"], json::parse(R"({"x":"1"})"));
    // Index 2 is the first post to /collector/event; its body is logged as the text that was sent,
    // not as parsed JSON.
    EXPECT_EQ(lines[2]["body"], R"({"e":1})");
}
