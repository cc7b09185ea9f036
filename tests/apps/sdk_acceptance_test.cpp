#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "child_process.h"
#include "sdk_peer_process.h"
#include "engine/storage/sqlite_preferences.h"
#include "support/temp_dir.h"

using apps_test::ChildProcess;
using apps_test::SdkPeer;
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

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::filesystem::path ExperimentDocument() {
    return std::filesystem::path(REELBOUND_TEST_DATA_DIR) / ".." / "fixtures" / "sdk" / "experiment_7.json";
}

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
    SdkPeer peer(ExperimentDocument(), log);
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

// The collector's queue outlives a launch whose service is down: the first launch's session and
// start events are stored when it quits, and the next launch against a working service sends
// them with their original times and takes them out of the stored queue.
TEST(SdkAcceptance, EventsQueuedWhileTheCollectorIsDownAreSentWithTheirTimesOnTheNextLaunch) {
    test_support::TempDir dir;
    const auto data = dir.Path() / "data";
    const auto downLog = dir.Path() / "down.jsonl";
    const auto upLog = dir.Path() / "up.jsonl";
    const auto downScript = dir.Path() / "down.json";
    WriteText(downScript, R"({"POST /collector/event": {"status": 503}, "POST /collector/user-property": {"status": 503}})");
    const auto upScript = dir.Path() / "up.json";
    WriteText(upScript, R"({"POST /collector/event": {"status": 200, "body": {}},
                          "POST /collector/user-property": {"status": 200, "body": {}}})");
    const apps_test::Environment environment = {{"REELBOUND_ANDROID_ORVANE_API_KEY", std::nullopt}};
    auto args = [&](const std::string& origin) {
        return std::vector<std::string>{REELBOUND_EXECUTABLE, "--headless",   "--data-dir", data.string(),
                                        "--seed",             "1",            "--accept-privacy",
                                        "--sdk-origin",       origin,         "--quit-after-start"};
    };
    auto collectorPosts = [](const std::filesystem::path& log) {
        std::vector<json> posts;
        for (json& r : Lines(log))
            if (r["method"] == "POST" && r["path"] == "/collector/event") posts.push_back(std::move(r));
        return posts;
    };

    // name -> (queue key, Timestamp) as the first launch left them.
    std::map<std::string, std::pair<std::string, std::int64_t>> queued;
    {
        SdkPeer down(ExperimentDocument(), downLog, downScript);
        apps_test::ProcessResult first = ChildProcess(args(down.Origin()), environment).Wait();
        ASSERT_EQ(first.exitCode, 0) << first.err;
        engine::storage::SqlitePreferences stored(data);
        const json ed = json::parse(stored.GetString("@ORVANE_SDK/KESTREL/ED"));
        for (const auto& [key, entry] : ed.items())
            queued[entry["Name"].get<std::string>()] = {key, entry["Timestamp"].get<std::int64_t>()};
        for (const char* name : {"session_first", "session_started", "game_start"})
            EXPECT_TRUE(queued.count(name)) << name << " is not in the stored queue: " << ed.dump();
    }
    ASSERT_FALSE(HasFailure());

    SdkPeer up(ExperimentDocument(), upLog, upScript);
    apps_test::ProcessResult second = ChildProcess(args(up.Origin()), environment).Wait();
    ASSERT_EQ(second.exitCode, 0) << second.err;
    std::map<std::string, std::int64_t> sent;
    for (const json& post : collectorPosts(upLog)) {
        EXPECT_EQ(post["headers"]["Authorization"], "Bearer " + OrvaneApiKey());
        const json body = json::parse(post["body"].get<std::string>());
        for (const json& e : body["events"])
            sent.emplace(e["event_name"].get<std::string>(), e["event_time_ms"].get<std::int64_t>());
    }
    engine::storage::SqlitePreferences stored(data);
    const json ed = json::parse(stored.GetString("@ORVANE_SDK/KESTREL/ED", "{}"));
    for (const char* name : {"session_first", "session_started", "game_start"}) {
        // The first launch's game_start is the first of that name sent: the second launch's own comes later.
        ASSERT_TRUE(sent.count(name)) << name << " was not sent:\n" << ReadText(upLog);
        EXPECT_EQ(sent[name], queued[name].second) << name << " keeps the time it was tracked at";
        EXPECT_FALSE(ed.contains(queued[name].first)) << name << " is still queued: " << ed.dump();
    }
}

namespace {

// An event as the driver queued it, or as the peer got it: its number and its tracking time.
using Tracked = std::map<std::int64_t, std::int64_t>;

Tracked ReadTracked(const std::filesystem::path& file) {
    Tracked tracked;
    std::istringstream in(ReadText(file));
    for (std::int64_t n, t; in >> n >> t;) tracked[n] = t;
    return tracked;
}

// The driver's events in the stored queue: number -> Timestamp.
Tracked StoredEvents(const std::filesystem::path& data) {
    engine::storage::SqlitePreferences stored(data);
    Tracked events;
    const json queue = json::parse(stored.GetString("@ORVANE_SDK/KESTREL/ED", "{}"));
    for (const auto& [key, entry] : queue.items())
        events[entry["Params"]["n"].get<std::int64_t>()] = entry["Timestamp"].get<std::int64_t>();
    return events;
}

// Every event the peer received in a collector POST answered with one of these statuses.
std::vector<std::pair<std::int64_t, std::int64_t>> Received(const std::filesystem::path& log,
                                                              std::initializer_list<int> statuses) {
    std::vector<std::pair<std::int64_t, std::int64_t>> events;
    if (!std::filesystem::exists(log)) return events;
    for (const json& r : Lines(log)) {
        if (r["path"] != "/collector/event" || std::find(statuses.begin(), statuses.end(), r["status"]) == statuses.end())
            continue;
        const json body = json::parse(r["body"].get<std::string>());
        for (const json& e : body["events"])
            events.emplace_back(e["event_params"]["n"].get<std::int64_t>(), e["event_time_ms"].get<std::int64_t>());
    }
    return events;
}

}  // namespace

// Nothing lost: 10,000 events tracked across five runs of the collector against a peer that
// refuses half its batches and holds a tenth past the time-out, the runs ended alternately by
// kill -9 and SIGTERM while the last events' write is still waiting; then a run against a healthy
// peer empties the queue. Every event that reached storage is delivered with its tracking time; a
// kill -9 loses only the events queued after the last write (a tail under a second long); SIGTERM
// loses nothing. The three figures are printed.
TEST(SdkAcceptance, EveryStoredEventIsDeliveredAcrossKilledRuns) {
    test_support::TempDir dir;
    const auto data = dir.Path() / "data";
    std::filesystem::create_directories(data);
    const auto trackedFile = dir.Path() / "tracked.txt";
    const auto flakyLog = dir.Path() / "flaky.jsonl";
    const auto healthyLog = dir.Path() / "healthy.jsonl";
    const auto flakyScript = dir.Path() / "flaky.json";
    // 202 marks the held answers: the peer got the batch, the driver gave up on it.
    WriteText(flakyScript, R"({"POST /collector/event": {"cycle": true, "answers": [
        {"status": 503}, {"status": 200, "body": {}}, {"status": 503}, {"status": 200, "body": {}},
        {"status": 503}, {"status": 202, "body": {}, "hang": true, "hangMs": 2500}, {"status": 503},
        {"status": 200, "body": {}}, {"status": 503}, {"status": 200, "body": {}}]},
        "POST /collector/user-property": {"status": 200, "body": {}}})");
    const auto healthyScript = dir.Path() / "healthy.json";
    WriteText(healthyScript, R"({"POST /collector/event": {"status": 200, "body": {}},
                               "POST /collector/user-property": {"status": 200, "body": {}}})");
    auto driver = [&](const std::string& origin, std::int64_t first, std::int64_t count, bool untilEmpty) {
        std::vector<std::string> args = {KESTREL_DRIVER_EXECUTABLE, "--data-dir", data.string(),
                                         "--origin", origin, "--tracked", trackedFile.string(),
                                         "--first", std::to_string(first), "--count", std::to_string(count),
                                         "--per-second", "500", "--timeout-ms", "1000"};
        if (untilEmpty) args.push_back("--until-empty");
        return args;
    };

    constexpr std::int64_t kEvents = 10'000;
    constexpr int kRuns = 5;
    struct Run {
        bool killed;              // kill -9, else SIGTERM
        std::int64_t first, end;  // the numbers it tracked
        Tracked stored;           // the stored queue it left
    };
    std::vector<Run> runs;
    {
        SdkPeer flaky(ExperimentDocument(), flakyLog, flakyScript);
        std::int64_t next = 0;
        for (int k = 0; k < kRuns; ++k) {
            const std::int64_t count = (kEvents - next) / (kRuns - k);
            Run run{k % 2 == 0, next, next + count, {}};
            ChildProcess process(driver(flaky.Origin(), next, count, false));
            // Real time: the driver tracks in real time, and its end must fall inside a write's wait.
            const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (ReadTracked(trackedFile).size() < static_cast<std::size_t>(run.end) &&
                   std::chrono::steady_clock::now() < guard)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            process.Signal(run.killed ? SIGKILL : SIGTERM);
            const apps_test::ProcessResult result = process.Wait(std::chrono::seconds(30));
            if (run.killed) {
                EXPECT_EQ(result.signal, SIGKILL) << result.err;
            } else {
                EXPECT_EQ(result.exitCode, 0) << result.err;
            }
            run.stored = StoredEvents(data);
            runs.push_back(std::move(run));
            next += count;
        }
    }
    const Tracked tracked = ReadTracked(trackedFile);
    ASSERT_EQ(tracked.size(), static_cast<std::size_t>(kEvents));
    ASSERT_EQ(tracked.rbegin()->first, kEvents - 1);

    {
        SdkPeer healthy(ExperimentDocument(), healthyLog, healthyScript);
        const apps_test::ProcessResult last = ChildProcess(driver(healthy.Origin(), kEvents, 0, true)).Wait(std::chrono::seconds(60));
        ASSERT_EQ(last.exitCode, 0) << last.err;
    }
    EXPECT_TRUE(StoredEvents(data).empty()) << "the stored queue is empty after the healthy run";

    // The peer holds what it answered 200; it also got the held (202) batches the driver retried.
    Tracked delivered, received;
    std::size_t receivedTotal = 0;
    for (const auto& log : {flakyLog, healthyLog}) {
        for (const auto& [n, t] : Received(log, {200})) delivered.emplace(n, t);
        for (const auto& [n, t] : Received(log, {200, 202})) {
            received.emplace(n, t);
            ++receivedTotal;
            EXPECT_EQ(t, tracked.at(n)) << "event " << n << " keeps its tracking time";
        }
    }
    for (const Run& run : runs) {
        for (const auto& [n, t] : run.stored) {
            EXPECT_EQ(t, tracked.at(n)) << "event " << n << " was stored with its tracking time";
            EXPECT_TRUE(delivered.count(n)) << "event " << n << " was stored and never delivered";
        }
    }
    std::size_t lost = 0;
    for (const Run& run : runs) {
        std::vector<std::int64_t> lostHere;
        for (std::int64_t n = run.first; n < run.end; ++n)
            if (!received.count(n)) lostHere.push_back(n);
        lost += lostHere.size();
        if (lostHere.empty()) continue;
        EXPECT_TRUE(run.killed) << lostHere.size() << " events lost by a run that quit on SIGTERM";
        // Only the tail queued after the run's last write, which the write's longest wait keeps short.
        EXPECT_EQ(lostHere.back() - lostHere.front() + 1, static_cast<std::int64_t>(lostHere.size()));
        EXPECT_EQ(lostHere.back(), run.end - 1);
        EXPECT_LT(tracked.at(lostHere.back()) - tracked.at(lostHere.front()), 1000) << "ms between the lost events";
    }
    const std::size_t duplicates = receivedTotal - received.size();
    EXPECT_EQ(received.size() + lost, static_cast<std::size_t>(kEvents));
    std::cout << "delivered-unique " << received.size() << ", lost-in-last-window " << lost << ", duplicates "
              << duplicates << std::endl;
    RecordProperty("delivered_unique", static_cast<int>(received.size()));
    RecordProperty("lost_in_last_window", static_cast<int>(lost));
    RecordProperty("duplicates", static_cast<int>(duplicates));
}
