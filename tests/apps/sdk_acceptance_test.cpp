#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "child_process.h"
#include "engine/storage/sqlite_preferences.h"
#include "support/temp_dir.h"

using apps_test::ChildProcess;
using nlohmann::json;

namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<json> Lines(const std::filesystem::path& log) {
    std::vector<json> lines;
    std::istringstream in(ReadText(log));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(json::parse(line));
    return lines;
}

// sdk-peer on a free port, logging every request it gets.
class SdkPeer {
public:
    SdkPeer(const std::filesystem::path& document, const std::filesystem::path& log)
        : _process({SDK_PEER_EXECUTABLE, "--document", document.string(), "--log", log.string()}) {
        if (!_process.WaitForError("listening on 127.0.0.1:", std::chrono::seconds(20)))
            throw std::runtime_error("sdk-peer did not start: " + _process.ErrorSoFar());
        _process.WaitForError("\n", std::chrono::seconds(5));
        const std::string& err = _process.ErrorSoFar();
        const auto colon = err.rfind(':');
        _origin = "http://127.0.0.1:" + std::to_string(std::stoi(err.substr(colon + 1)));
    }
    ~SdkPeer() {
        _process.Signal(SIGTERM);
        _process.Wait(std::chrono::seconds(20));
    }
    const std::string& Origin() const { return _origin; }

private:
    ChildProcess _process;
    std::string _origin;
};

std::string OrvaneApiKey() {
    const json config =
        json::parse(ReadText(std::filesystem::path(REELBOUND_DATA_DIR) / "config" / "analytics_config.json"));
    return config["androidAnalyticsKeys"]["orvaneApiKey"].get<std::string>();
}

// The remote-config service's requests alone: the collector shares the origin and posts its own.
std::vector<json> RemoteConfigRequests(const std::filesystem::path& log) {
    std::vector<json> requests;
    for (json& r : Lines(log))
        if (r["path"].get<std::string>().rfind("/api/", 0) == 0) requests.push_back(std::move(r));
    return requests;
}

}  // namespace

// The experiments client end to end: experiment 7 (100 %, variant 70) is assigned on the first
// launch, reported once and remembered; the second launch asks for nothing.
TEST(SdkAcceptance, AnExperimentIsFetchedAssignedReportedAndRemembered) {
    test_support::TempDir dir;
    const auto data = dir.Path() / "data";
    const auto log = dir.Path() / "requests.jsonl";
    SdkPeer peer(std::filesystem::path(REELBOUND_TEST_DATA_DIR) / ".." / "fixtures" / "sdk" / "experiment_7.json", log);
    const std::vector<std::string> args = {
        REELBOUND_EXECUTABLE, "--headless",   "--data-dir",  data.string(),       "--seed", "1",
        "--accept-privacy",   "--sdk-origin", peer.Origin(), "--quit-after-start"};
    const apps_test::Environment environment = {{"REELBOUND_ANDROID_ORVANE_API_KEY", std::nullopt}};

    apps_test::ProcessResult first = ChildProcess(args, environment).Wait();
    ASSERT_EQ(first.exitCode, 0) << first.err;
    std::vector<json> requests = RemoteConfigRequests(log);
    ASSERT_EQ(requests.size(), 2u) << ReadText(log);
    EXPECT_EQ(requests[0]["method"], "GET");
    EXPECT_EQ(requests[0]["path"], "/api/v1.0/config");
    EXPECT_EQ(requests[0]["headers"]["Authorization"], "Bearer " + OrvaneApiKey());
    EXPECT_EQ(requests[1]["method"], "POST");
    EXPECT_EQ(requests[1]["path"], "/api/v1.0/experiment-variant");
    EXPECT_EQ(requests[1]["headers"]["Authorization"], "Bearer " + OrvaneApiKey());
    const json report = json::parse(requests[1]["body"].get<std::string>());
    EXPECT_EQ(requests[1]["body"].get<std::string>().find("{\"idfa\":"), 0u)
        << "keys in order: idfa, idfv, idfm, variants";
    EXPECT_EQ(report["variants"], json::parse(R"([{"experiment_id":7,"variant_id":70}])"));
    EXPECT_EQ(report.size(), 4u);
    const std::string idfm = report["idfm"].get<std::string>();
    EXPECT_EQ(idfm.size(), 36u);
    // No credential in the game's own output.
    EXPECT_EQ(first.err.find(OrvaneApiKey()), std::string::npos);
    EXPECT_EQ(first.out.find(OrvaneApiKey()), std::string::npos);
    {
        engine::storage::SqlitePreferences stored(data);
        EXPECT_EQ(stored.GetString("@ORVANE_SDK/PRISM/SV"), R"({"7":70})");
        EXPECT_EQ(stored.GetString("@ORVANE_SDK/DP_IDS/IDFM"), idfm);
        EXPECT_FALSE(stored.HasKey("@ORVANE_SDK/PRISM/PV"));
    }

    apps_test::ProcessResult second = ChildProcess(args, environment).Wait();
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(RemoteConfigRequests(log).size(), 2u) << "the second launch makes neither request:\n" << ReadText(log);
}

// A bearer token must not cross the network in the clear: only https, or http to this machine.
TEST(SdkAcceptance, AnSdkOriginThatIsNeitherHttpsNorLoopbackIsAUsageError) {
    test_support::TempDir dir;
    for (const char* origin : {"http://config.example", "ftp://127.0.0.1", "http://127.0.0.1@evil.example"}) {
        apps_test::ProcessResult r = ChildProcess({REELBOUND_EXECUTABLE, "--headless", "--data-dir",
                                                   dir.Path().string(), "--sdk-origin", origin, "--quit-after-start"})
                                         .Wait();
        EXPECT_EQ(r.exitCode, 2) << origin;
        EXPECT_NE(r.err.find("--sdk-origin: expected an https address, or http to a loopback address"),
                  std::string::npos)
            << r.err;
    }
}
