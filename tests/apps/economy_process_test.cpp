/*
 * Runs the game executable as a child process over a preference store filled beforehand, then
 * reopens that store to check what the run left in it. The tests keep one order: Seed writes the
 * values, Launch waits for the process to end, and Stored reads the result back from the same data
 * folder. The time helpers turn instants into the stored text form and back, so expected due times
 * can be compared as Unix milliseconds.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "child_process.h"
#include "engine/storage/sqlite_preferences.h"
#include "support/loopback_http_server.h"
#include "support/loopback_sockets.h"
#include "support/temp_dir.h"

using apps_test::ChildProcess;
using apps_test::ProcessResult;

namespace {

constexpr std::int64_t kMinuteMs = 60'000;

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// An instant as the game stores a due time: ISO 8601 with an offset (UTC here).
std::string Iso(std::int64_t unixMs) {
    // Whole seconds only: the division drops the milliseconds, so a due time read back can be up
    // to 999 ms earlier than the one passed in.
    const std::time_t t = static_cast<std::time_t>(unixMs / 1000);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S+00:00", &utc);
    return text;
}

// Reads back what the game stored: a due time written with any offset.
std::int64_t FromIso(const std::string& text) {
    // The first 19 characters are the date and time; a shorter text makes substr(19) throw. timegm
    // reads the fields as UTC, whatever the machine's time zone, and the offset is then
    // subtracted: 12:00:00+02:00 becomes 10:00:00 UTC, while -05:30 adds 19800 seconds.
    std::tm tm{};
    strptime(text.substr(0, 19).c_str(), "%Y-%m-%dT%H:%M:%S", &tm);
    std::int64_t seconds = timegm(&tm);
    const std::string offset = text.substr(19);
    if (offset != "Z" && offset.size() >= 6) {
        const std::size_t at = offset.find_first_of("+-");
        const int sign = offset[at] == '-' ? -1 : 1;
        seconds -= sign * (std::stoi(offset.substr(at + 1, 2)) * 3600 + std::stoi(offset.substr(at + 4, 2)) * 60);
    }
    return seconds * 1000;
}

// The shipped game, headless and in virtual time, over a seeded store.
class EconomyProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Answer("GET", "/status.txt", 200, "ok");
        server.Start();
    }
    void TearDown() override { server.Stop(); }

    // The store object is local, so it is gone before Launch starts the process that opens the
    // same folder.
    void Seed(const std::vector<std::pair<std::string, std::string>>& values) {
        engine::storage::SqlitePreferences prefs(data.Path());
        for (const auto& [key, value] : values) prefs.SetString(key, value);
        prefs.Save();
    }
    // Both SDK services on a closed loopback port: a launch never depends on reaching the internet.
    static std::string SdkOrigin() { return "http://127.0.0.1:" + std::to_string(test_support::ClosedLoopbackPort()); }
    // Wait kills a run that outlasts its default guard of 120 seconds; exitCode then stays -1, so
    // the tests' check for 0 fails instead of hanging.
    ProcessResult Launch() {
        return ChildProcess({REELBOUND_EXECUTABLE, "--headless", "--fast", "--data-dir", data.Path().string(),
                             "--status-url", server.Url("/status.txt"), "--sdk-origin", SdkOrigin(), "--accept-privacy", "--quit-after-start"})
            .Wait();
    }
    std::string Stored(const char* key) const { return engine::storage::SqlitePreferences(data.Path()).GetString(key); }

    test_support::LoopbackHttpServer server;
    test_support::TempDir data;
};

// The reward is JSON text held as a string inside the outer JSON, hence the inner dump here and
// the second parse when a test reads it back.
nlohmann::json Refill(std::int64_t dueMs) {
    const nlohmann::json value = {
        {"Id", "Deferred Currency Reward: Energy"}, {"Type", "Energy"}, {"AwardAmount", "5"}, {"AwardTime", Iso(dueMs)}};
    return nlohmann::json::array({{{"Key", "CurrencyReward"}, {"Value", value.dump()}}});
}

struct CatchUpCase {
    const char* name;
    // Negative for a refill that fell due while the game was closed.
    std::int64_t dueFromNowMs;
    int energy;
    bool refillWaits;
};

class EnergyCatchUp : public EconomyProcessTest, public ::testing::WithParamInterface<CatchUpCase> {};

TEST_P(EnergyCatchUp, TheStoredRefillIsGrantedForTheTimeTheGameWasClosed) {
    const CatchUpCase& c = GetParam();
    const std::int64_t before = NowMs();
    Seed({{"Currencies", R"({"Hard":0,"Soft":0,"Energy":10})"}, {"Deffered Rewards", Refill(before + c.dueFromNowMs).dump()}});
    const ProcessResult run = Launch();
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const auto currencies = nlohmann::json::parse(Stored("Currencies"));
    EXPECT_EQ(currencies["Energy"], c.energy) << Stored("Currencies");
    const auto waiting = nlohmann::json::parse(Stored("Deffered Rewards"));
    if (!c.refillWaits) {
        EXPECT_EQ(waiting, nlohmann::json::array());
        return;
    }
    // Both waiting rows share the window below, so the refill seeded a day ahead is also expected
    // to come back due in about ten minutes.
    ASSERT_EQ(waiting.size(), 1u) << waiting.dump();
    const auto value = nlohmann::json::parse(waiting[0]["Value"].get<std::string>());
    EXPECT_EQ(value["Id"], "Deferred Currency Reward: Energy");
    const std::int64_t due = FromIso(value["AwardTime"].get<std::string>());
    // The run's virtual time adds a few seconds to the real start; allow a minute either way.
    EXPECT_LE(due, NowMs() + 10 * kMinuteMs + kMinuteMs);
    EXPECT_GE(due, before + 9 * kMinuteMs);
}

// From the seeded 10, one award of 5 gives 15. Thirty days give 60, only ten awards' worth, so the
// catch-up is expected to be bounded.
INSTANTIATE_TEST_SUITE_P(Economy, EnergyCatchUp,
                         ::testing::Values(CatchUpCase{"ThirtyDaysAgo", -30LL * 24 * 60 * kMinuteMs, 60, false},
                                           CatchUpCase{"OneMinuteAgo", -kMinuteMs, 15, true},
                                           CatchUpCase{"ADayAhead", 24 * 60 * kMinuteMs, 10, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EconomyProcessTest, AStoredActiveTeamWithAMissingAndARepeatedCharacterIsRepaired) {
    const auto unit = [](const char* id) { return nlohmann::json{{"_id", id}, {"_level", 0}, {"_tier", 0}, {"_cardsCount", 0}}; };
    const std::string roster = nlohmann::json::array({unit("Knight"), unit("Druid"), unit("Necromancer"), unit("Assassin")}).dump();
    // The unknown "ghost" and the second Assassin should go, and the roster's first unused
    // characters, Knight and Druid, fill the places in roster order.
    const std::string team = nlohmann::json::array({unit("Assassin"), unit("ghost"), unit("Assassin")}).dump();
    Seed({{"PlayerUnitsData", nlohmann::json::array({roster, team}).dump()}});
    const ProcessResult run = Launch();
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const auto stored = nlohmann::json::parse(Stored("PlayerUnitsData"));
    ASSERT_EQ(stored.size(), 2u);
    // Compared as parsed JSON, so key order and spacing in the stored text don't matter.
    EXPECT_EQ(nlohmann::json::parse(stored[0].get<std::string>()), nlohmann::json::parse(roster));
    std::vector<std::string> ids;
    for (const auto& u : nlohmann::json::parse(stored[1].get<std::string>())) ids.push_back(u["_id"]);
    EXPECT_EQ(ids, (std::vector<std::string>{"Assassin", "Knight", "Druid"}));
}

}  // namespace
