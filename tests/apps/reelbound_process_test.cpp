/*
 * Runs the built game executable as a child process and judges it from outside: by exit code,
 * ending signal, printed text, the requests a loopback server received and the preferences store
 * left on disk. The fixture gives each test a fresh server and data folder; Launch adds the test's
 * options to the common ones and waits for the end, after which Read opens the store. Tests of bad
 * options or folders build their own command line. The expected codes are 0 for a regular end, 1
 * for an unusable data folder or store, 2 for a usage error, 3 for an unconfirmed notice and 5 for
 * bad content.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "engine/storage/sqlite_preferences.h"
#include "support/loopback_http_server.h"
#include "support/loopback_sockets.h"
#include "support/temp_dir.h"

using apps_test::ChildProcess;
using apps_test::LastLine;
using apps_test::StartedGameMs;
using apps_test::ProcessResult;

namespace {

// Must match the key the game writes: with a wrong one HasKey would be false whatever the game
// did, and the refused-launch test would check nothing.
constexpr const char* kSessionNumber = "APP_SESSION/NUMBER";
constexpr const char* kTimeOnQuit = "APP_SESSION/TIME_ON_QUIT";

// Launches of the built game against one data folder, each with the status probe on a loopback
// server, headless and in virtual time.
class ReelboundProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered before the server starts, so no request can arrive ahead of its answer.
        server.Answer("GET", "/status.txt", 200, "ok");
        server.Start();
    }
    void TearDown() override { server.Stop(); }

    // Both SDK services on a closed loopback port: a launch never depends on reaching the internet.
    static std::string SdkOrigin() { return "http://127.0.0.1:" + std::to_string(test_support::ClosedLoopbackPort()); }
    // Holds no --quit-after-start, so with no extra options the game runs until it is signalled;
    // the signal test relies on that.
    std::vector<std::string> Args(std::vector<std::string> extra) const {
        std::vector<std::string> args = {REELBOUND_EXECUTABLE, "--headless", "--fast", "--data-dir",
                                         data.Path().string(), "--status-url", server.Url("/status.txt"),
                                         "--sdk-origin", SdkOrigin()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    // Blocks until the child ends, so the extra options must make the game quit by itself.
    ProcessResult Launch(std::vector<std::string> extra) { return ChildProcess(Args(std::move(extra))).Wait(); }

    // The stored values, read once the game has ended.
    struct Stored {
        // Tells a key that was never written from one that holds a number.
        bool hasNumber;
        std::int64_t number;
        std::string timeOnQuit;
    };
    // Opens the store anew on each call and closes it on return, so the next launch does not find
    // it held open by the test.
    Stored Read() const {
        engine::storage::SqlitePreferences prefs(data.Path());
        return {prefs.HasKey(kSessionNumber), prefs.GetInt(kSessionNumber), prefs.GetString(kTimeOnQuit)};
    }

    test_support::LoopbackHttpServer server;
    test_support::TempDir data;
};

}  // namespace

TEST_F(ReelboundProcessTest, VersionAndHelpAnswerAndExitCleanly) {
    ProcessResult version = ChildProcess({REELBOUND_EXECUTABLE, "--version"}).Wait();
    EXPECT_EQ(version.exitCode, 0);
    // The two literals are joined at compile time, so REELBOUND_VERSION must be defined as a
    // quoted string.
    EXPECT_NE(version.out.find("reelbound " REELBOUND_VERSION), std::string::npos) << version.out;

    ProcessResult help = ChildProcess({REELBOUND_EXECUTABLE, "--help"}).Wait();
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--headless", "--fast", "--data-dir", "--seed", "--quit-after-start", "--accept-privacy",
                               "--status-url", "--log-level", "--window", "--fullscreen", "--screenshot",
                               "--screenshot-after-ms", "check-tables", "check-content"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;

    // A usage error is status 2 with the parser's message, whatever the parser would exit with.
    struct Usage {
        std::vector<std::string> args;
        std::string named;  // what the message must name
    };
    // Usage is taken by value because the elements of a braced list are const and the loop body
    // changes args. The rows cover an unknown option, malformed or missing values, a surplus
    // argument, and screen names the game itself must reject: victory:0 has a level, but not an
    // accepted one.
    for (Usage usage : {Usage{{"--no-such-option"}, "--no-such-option"},
                        Usage{{"--seed", "many"}, "--seed"},
                        Usage{{"--log-level", "loud"}, "--log-level"},
                        Usage{{"--data-dir"}, "--data-dir"},
                        Usage{{"check-tables", "a", "b"}, "b"},
                        Usage{{"--open-screen", "shop"}, "unknown screen \"shop\""},
                        Usage{{"--open-screen", "victory:0"}, "victory:<level>"}}) {
        // With the executable in front, args[1] is the argument under test, which the failure
        // message prints.
        usage.args.insert(usage.args.begin(), REELBOUND_EXECUTABLE);
        ProcessResult wrong = ChildProcess(usage.args).Wait();
        EXPECT_EQ(wrong.exitCode, 2) << usage.args[1] << ": " << wrong.err;
        EXPECT_NE(wrong.err.find(usage.named), std::string::npos) << "the message names the argument: " << wrong.err;
    }
}

TEST_F(ReelboundProcessTest, CheckTablesDefaultsToTheShippedTablesAndFailsOnABrokenFolder) {
    ProcessResult shipped = ChildProcess({REELBOUND_EXECUTABLE, "check-tables"}).Wait();
    EXPECT_EQ(shipped.exitCode, 0) << shipped.out << shipped.err;

    // A folder without the tables is a content error a designer must see, not a silent pass.
    ProcessResult empty = ChildProcess({REELBOUND_EXECUTABLE, "check-tables", data.Path().string()}).Wait();
    // A content error has its own status, apart from the 2 of a usage error: the command line here
    // is well formed.
    EXPECT_EQ(empty.exitCode, 5);
    // Either stream may carry the report; only silence fails.
    EXPECT_FALSE((empty.out + empty.err).empty());
}

TEST_F(ReelboundProcessTest, CheckContentPassesTheShippedDataAndNamesTheFileAndFieldOfABrokenUnit) {
    ProcessResult shipped = ChildProcess({REELBOUND_EXECUTABLE, "check-content"}).Wait();
    EXPECT_EQ(shipped.exitCode, 0) << shipped.out << shipped.err;
    EXPECT_NE(shipped.out.find("0 error(s)"), std::string::npos) << shipped.out;

    const std::filesystem::path copy = data / "content";
    // The edit below must touch a copy, never the shipped data. Without the recursive option the
    // units subfolder would not be copied.
    std::filesystem::copy(REELBOUND_DATA_DIR, copy, std::filesystem::copy_options::recursive);
    std::string unit = test_support::ReadFile(copy / "units/berserker.json");
    const auto at = unit.find("\"Warrior\"");
    // Has to stop the test here: replace throws when given npos as its position.
    ASSERT_NE(at, std::string::npos);
    // 9 is the length of the word with its two quotes, 7 + 2. The file stays valid JSON and only
    // the value is wrong, so the check has to find it by meaning and not by syntax.
    unit.replace(at, 9, "\"Warior\"");
    test_support::WriteFile(copy / "units/berserker.json", unit);
    ProcessResult broken = ChildProcess({REELBOUND_EXECUTABLE, "check-content", copy.string()}).Wait();
    EXPECT_EQ(broken.exitCode, 5) << broken.out << broken.err;
    // The expected line gives the file relative to the checked folder, then the field as a JSON
    // pointer.
    EXPECT_NE(broken.out.find("error: units/berserker.json: /unitClass: "), std::string::npos) << broken.out;
}

TEST_F(ReelboundProcessTest, WindowAndScreenshotOptionsRefuseWhatCannotWork) {
    // A screenshot needs pixels, a delay needs a screenshot, a window needs a sane size.
    for (std::vector<std::string> args : {std::vector<std::string>{"--window", "12x3"},
                                          {"--window", "540"},
                                          {"--screenshot-after-ms", "100"},
                                          {"--screenshot", (data / "x.png").string(), "--screenshot-after-ms", "-5"},
                                          {"--headless", "--screenshot", (data / "x.png").string()}}) {
        // args is a copy of the list's const element, so it can be extended.
        args.insert(args.begin(), REELBOUND_EXECUTABLE);
        ProcessResult run = ChildProcess(args).Wait();
        EXPECT_EQ(run.exitCode, 2) << args[1];
        EXPECT_FALSE(run.err.empty()) << args[1];
        // Both cases that name a picture use this path, so its absence shows that the refusal
        // comes before any picture is written.
        EXPECT_FALSE(std::filesystem::exists(data / "x.png"));
    }
}

// A data folder or store the game cannot use ends the launch with status 1 and says why, never
// with an abort, and leaves what is there alone.
TEST_F(ReelboundProcessTest, AnUnusableDataFolderOrStoreExitsWithOneAndItsMessage) {
    test_support::WriteFile(data / "a-file", "not a folder");
    // A folder under the store's own file name: the data folder itself is usable, and only opening
    // the store can fail.
    std::filesystem::create_directories(data / "store-blocked" / "preferences.sqlite3");
    struct Case {
        const char* name;
        // When empty, the game has to work out its folder from the environment.
        std::vector<std::string> dataDir;  // the --data-dir option, or none
        apps_test::Environment environment;
        std::string message;
        std::optional<uid_t> runAs;
    };
    // A user with no entry in the user database: with HOME unset, no home folder is known.
    const std::optional<uid_t> stranger = getuid() == 0 ? std::optional<uid_t>(54321) : std::nullopt;
    // The rows on HOME end in /proc, where no folder can be created. With XDG_DATA_HOME set to the
    // relative "saves", the game says it ignores the value, is left with HOME and so still ends
    // with status 1.
    std::vector<Case> cases = {
        {"data-dir on a file", {"--data-dir", (data / "a-file").string()}, {}, "Cannot create the data folder", {}},
        {"data-dir under /proc", {"--data-dir", "/proc/reelbound-saves"}, {}, "Cannot create the data folder", {}},
        {"HOME not writable", {}, {{"HOME", "/proc"}, {"XDG_DATA_HOME", std::nullopt}}, "/proc/.local/share/reelbound", {}},
        {"relative XDG_DATA_HOME", {}, {{"HOME", "/proc"}, {"XDG_DATA_HOME", "saves"}},
         "XDG_DATA_HOME \"saves\" is ignored", {}},
        {"a folder where the store should be", {"--data-dir", (data / "store-blocked").string()}, {},
         "Cannot open preferences", {}},
    };
    // Switching user needs root, so this row exists only when the tests run as uid 0.
    if (stranger)
        cases.push_back({"HOME unset", {}, {{"HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}},
                         "neither XDG_DATA_HOME nor a home folder is set", stranger});
    for (const Case& c : cases) {
        // Not built with Args, which always passes --data-dir; some rows need it absent.
        std::vector<std::string> args = {REELBOUND_EXECUTABLE, "--headless", "--fast", "--quit-after-start",
                                         "--accept-privacy", "--status-url", server.Url("/status.txt")};
        args.insert(args.end(), c.dataDir.begin(), c.dataDir.end());
        ProcessResult run = ChildProcess(args, c.environment, c.runAs).Wait();
        // An abort would show up here as a signal, not as an exit code.
        EXPECT_EQ(run.signal, 0) << c.name;
        EXPECT_EQ(run.exitCode, 1) << c.name << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ": " << run.err;
    }
    EXPECT_EQ(test_support::ReadFile(data / "a-file"), "not a folder");
    EXPECT_TRUE(std::filesystem::is_directory(data / "store-blocked" / "preferences.sqlite3"));
}

TEST_F(ReelboundProcessTest, FirstLaunchShowsTheNoticeAndTheSecondDoesNot) {
    ProcessResult first = Launch({"--quit-after-start", "--accept-privacy"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_NE(first.out.find("Privacy notice:"), std::string::npos);
    EXPECT_NE(first.out.find("Privacy Policy: https://"), std::string::npos);
    EXPECT_NE(first.out.find("Terms of Use: https://"), std::string::npos);
    EXPECT_EQ(first.out.find("</u>"), std::string::npos) << "markup printed as text";
    // The 3000 ms splash minimum and the 1000 ms loading minimum pass in virtual time.
    long long ms = StartedGameMs(first.out);
    // The lower bound is 3000 + 1000; the upper one leaves 200 virtual ms for everything else
    // before the start.
    EXPECT_GE(ms, 4000) << first.out;
    EXPECT_LT(ms, 4200) << first.out;
    Stored afterFirst = Read();
    EXPECT_EQ(afterFirst.number, 1);
    // Must be an assertion, since stoll throws on an empty string.
    ASSERT_FALSE(afterFirst.timeOnQuit.empty());
    // The value is in milliseconds since 1970, and the bound falls in September 2020. A time
    // written in seconds, about 1.7 billion, would fail.
    EXPECT_GT(std::stoll(afterFirst.timeOnQuit), 1'600'000'000'000LL);

    // No --accept-privacy this time: reaching the start shows that the first launch's consent was
    // stored.
    ProcessResult second = Launch({"--quit-after-start"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.out.find("Privacy notice"), std::string::npos);
    // rfind from position 0 can match only at the start of the line, so this is a prefix test that
    // leaves the time open.
    EXPECT_EQ(LastLine(second.out).rfind("started level=1 wave=1 game_ms=", 0), 0u) << second.out;
    Stored afterSecond = Read();
    EXPECT_EQ(afterSecond.number, 2);
    EXPECT_GE(std::stoll(afterSecond.timeOnQuit), std::stoll(afterFirst.timeOnQuit));
}

TEST_F(ReelboundProcessTest, AnUnconfirmedNoticeExitsWithThreeSaysWhyAndIsShownAgain) {
    // The second round shows that a refusal leaves nothing behind that would silence the notice.
    for (int launch = 0; launch < 2; ++launch) {
        ProcessResult refused = Launch({"--quit-after-start"});
        EXPECT_EQ(refused.exitCode, 3) << refused.err;
        EXPECT_NE(refused.out.find("Privacy notice:"), std::string::npos) << "launch " << launch;
        EXPECT_NE(refused.err.find("--accept-privacy"), std::string::npos) << refused.err;
        EXPECT_EQ(refused.out.find("started level="), std::string::npos);
        EXPECT_FALSE(Read().hasNumber) << "a refused first launch does not count";
    }
}

TEST_F(ReelboundProcessTest, SignalsAreARegularQuitAndAKillKeepsThePreviousQuitTime) {
    // Also stores the consent, without which the later launches, which do not pass
    // --accept-privacy, would end with status 3.
    ASSERT_EQ(Launch({"--quit-after-start", "--accept-privacy"}).exitCode, 0);
    std::string quitTime = Read().timeOnQuit;

    {
        ChildProcess killed(Args({}));
        // Waits for the start so that the signal hits a running game and not one still starting
        // up.
        ASSERT_TRUE(killed.WaitForError("Game started")) << "the game did not start";
        // SIGKILL cannot be caught, so the game gets no chance to write a quit time.
        killed.Signal(SIGKILL);
        EXPECT_EQ(killed.Wait().signal, SIGKILL);
    }
    EXPECT_EQ(Read().timeOnQuit, quitTime);

    for (int signal : {SIGTERM, SIGINT}) {
        // A fast run's clock starts at the real time of its launch and runs ahead of it, so each
        // launch's quit time is at least its launch time, and an earlier fast run's may be later.
        const long long launchedAt = std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::system_clock::now().time_since_epoch())
                                         .count();
        ChildProcess running(Args({}));
        ASSERT_TRUE(running.WaitForError("Game started")) << signal;
        running.Signal(signal);
        ProcessResult ended = running.Wait();
        // A signal left to its default action would end the process without an exit code, so 0
        // shows the game turned it into a quit.
        EXPECT_EQ(ended.exitCode, 0) << "signal " << signal << ": " << ended.err;
        std::string written = Read().timeOnQuit;
        EXPECT_NE(written, quitTime) << "signal " << signal << ": no quit time written";
        EXPECT_GE(std::stoll(written), launchedAt) << "signal " << signal;
        // The second signal is compared with the time the first one left, so each must write its
        // own.
        quitTime = written;
    }
}

TEST_F(ReelboundProcessTest, AFastRunDoesNotFloodTheStatusAddress) {
    // The launch has ended before the requests are read, so the list is complete.
    ASSERT_EQ(Launch({"--quit-after-start", "--accept-privacy"}).exitCode, 0);
    // The bootstrap's test and the first periodic one; the next would be 7 virtual seconds on.
    auto requests = server.Requests();
    EXPECT_GE(requests.size(), 1u);
    EXPECT_LE(requests.size(), 2u);
    for (const auto& r : requests) EXPECT_EQ(r.path, "/status.txt");
}

TEST_F(ReelboundProcessTest, AnUnreachableStatusAddressOnlyMeansNotConnected) {
    // Spelled out because Args would pass the address of the running server.
    ProcessResult run = ChildProcess({REELBOUND_EXECUTABLE, "--headless", "--fast", "--data-dir", data.Path().string(),
                                      "--status-url",
                                      "http://127.0.0.1:" + std::to_string(test_support::ClosedLoopbackPort()) + "/",
                                      "--quit-after-start", "--accept-privacy"})
                            .Wait();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The game still gets through its splash and loading minimums and starts.
    EXPECT_GE(StartedGameMs(run.out), 4000);
}
