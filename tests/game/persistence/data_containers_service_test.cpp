/*
 * Checks how containers register with the service, get their stored text, and are written and
 * flushed. Containers and service meet only through the shared event object: a container's
 * Initialize() registers and loads it, and a save request puts its text into storage at once,
 * while the durable flush follows later on a schedule or at once on focus loss, quit or teardown.
 * The fake storage counts its calls and keeps written values apart from durable ones, so a test
 * can tell the two steps apart. Failures must stay with the container or flush they hit.
 */
#include "game/persistence/data_containers_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/log/log.h"
#include "fake_app_events.h"
#include "fake_storage_provider.h"
#include "test_container.h"

using game::persistence::DataContainersEvent;
using game::persistence::DataContainersService;
using test_fakes::FakeAppEvents;
using test_fakes::FakeStorageProvider;
using test_fakes::TestContainer;

namespace {

// The service comes last because it uses the members above it and must be destroyed before them.
// It is optional so that a test can end it early with reset(). Containers are declared after the
// Registry in each test, so they are gone before its events are.
struct Registry {
    FakeStorageProvider storage;
    DataContainersEvent events;
    FakeAppEvents app;
    engine::loop::MainLoop loop;
    std::optional<DataContainersService> service;

    Registry() { service.emplace(storage, events, app, loop); }
};

// ---- Flush schedule ------------------------------------------------------------------------------

enum class Action { Request, FocusLost, FocusGained, Quit };

// Events must be listed in order of time, since the test walks through them once and does not go
// back.
struct ScheduleCase {
    const char* name;
    std::vector<std::pair<double, Action>> events;  // each happens right after the tick at that time
    std::vector<double> flushes;
};

class FlushSchedule : public ::testing::TestWithParam<ScheduleCase> {};

// Ticks of exactly 0.5 s keep the countdowns exact, so flush times can be compared exactly.
TEST_P(FlushSchedule, FlushesAtTheExpectedTimes) {
    const ScheduleCase& c = GetParam();
    Registry r;
    TestContainer container(r.events, "A");
    container.Initialize();

    std::vector<double> flushes;
    int seenSaves = 0;
    // Adds the time once for each new storage save, so two flushes at one moment would show up as
    // two entries.
    auto noteFlushes = [&](double t) {
        for (; seenSaves < r.storage.saveCalls; ++seenSaves) flushes.push_back(t);
    };
    std::size_t next = 0;
    // 250 ticks of 0.5 s make 125 s, enough to reach the second periodic flush at 121.5. Flushes
    // are noted after the tick and again after each event, so one caused by an event gets that
    // event's time.
    for (int step = 1; step <= 250; ++step) {
        const double t = step * 0.5;
        r.service->Tick(0.5f);
        noteFlushes(t);
        for (; next < c.events.size() && c.events[next].first <= t; ++next) {
            switch (c.events[next].second) {
                case Action::Request:
                    container.value = "at " + std::to_string(t);
                    container.Save();
                    break;
                case Action::FocusLost: r.app.SetFocus(false); break;
                case Action::FocusGained: r.app.SetFocus(true); break;
                case Action::Quit: r.app.Quit(); break;
            }
            noteFlushes(t);
        }
    }
    EXPECT_EQ(flushes, c.flushes);
}

// The first tick flushes at 0.5, and periodic flushes follow 60.5 s after the last scheduled one:
// 61.0, then 121.5. A request at 10 flushes at 15.0 and restarts that interval, so the next comes
// at 75.5. A request at 58 would be due at 63, but the periodic flush at 61.0 covers it. Focus
// loss and quit add a flush at 20.0 and leave the 61.0 in place.
INSTANTIATE_TEST_SUITE_P(
    Registry, FlushSchedule,
    ::testing::Values(
        ScheduleCase{"IdleFlushesOnTheFirstTickThenEveryInterval", {}, {0.5, 61.0, 121.5}},
        ScheduleCase{"OneRequestFlushesFiveSecondsLater", {{10, Action::Request}}, {0.5, 15.0, 75.5}},
        ScheduleCase{"RequestsOneSecondApartFlushOnceAfterTheLast",
                     {{10, Action::Request}, {11, Action::Request}, {12, Action::Request}},
                     {0.5, 17.0, 77.5}},
        ScheduleCase{"ALaterRequestRestartsTheDelay", {{10, Action::Request}, {14.5, Action::Request}},
                     {0.5, 19.5, 80.0}},
        ScheduleCase{"APeriodicFlushCancelsAPendingDelay", {{58, Action::Request}}, {0.5, 61.0, 121.5}},
        ScheduleCase{"FocusLossFlushesAtOnceAndKeepsTheSchedule",
                     {{20, Action::FocusLost}, {30, Action::FocusGained}},
                     {0.5, 20.0, 61.0, 121.5}},
        ScheduleCase{"QuitFlushesAtOnce", {{20, Action::Quit}}, {0.5, 20.0, 61.0, 121.5}}),
    [](const auto& info) { return std::string(info.param.name); });

// The service hooks itself to the loop, so no test code calls Tick() here. The waits of 4.9 s and
// then 0.2 s more lie on either side of the five-second delay.
TEST(FlushScheduleOnTheLoop, TheMainLoopDrivesTheSchedule) {
    Registry r;
    TestContainer container(r.events, "A");
    container.Initialize();
    r.loop.StepFrame();
    ASSERT_EQ(r.storage.saveCalls, 1);  // the first frame

    container.value = "changed";
    container.Save();
    r.loop.RunSeconds(4.9);
    EXPECT_EQ(r.storage.saveCalls, 1);
    r.loop.RunSeconds(0.2);
    EXPECT_EQ(r.storage.saveCalls, 2);
    EXPECT_EQ(r.storage.durable["A"], "{\"v\":\"changed\"}");
}

// With a time scale of 0 game time stands still, so the delay must run on unscaled time or saves
// made during a pause would not reach the disk.
TEST(FlushScheduleOnTheLoop, APausedGameStillFlushes) {
    Registry r;
    TestContainer container(r.events, "A");
    container.Initialize();
    r.loop.SetTimeScale(0);
    r.loop.StepFrame();
    container.Save();
    r.loop.RunSeconds(5.1);
    EXPECT_EQ(r.storage.saveCalls, 2);
}

// ---- Registration, loading and writing ----------------------------------------------------------

TEST(Registry, AFreshInstallGivesEachContainerTheEmptyTextOnce) {
    Registry r;
    TestContainer a(r.events, "Currencies"), b(r.events, "Gamepaly Progress");
    a.Initialize();
    b.Initialize();
    EXPECT_EQ(a.loadedTexts, std::vector<std::string>{""});
    EXPECT_EQ(b.loadedTexts, std::vector<std::string>{""});
    EXPECT_EQ(a.value, "default");
    EXPECT_EQ(r.service->Count(), 2u);
}

// The second container still gets the stored text, but only the first stays registered. What the
// second one holds is therefore not written: after the focus loss the durable text is the first
// one's.
TEST(Registry, ARepeatedKeyKeepsTheFirstAndLoadsBoth) {
    Registry r;
    r.storage.values["K"] = "{\"v\":\"stored\"}";
    TestContainer first(r.events, "K"), second(r.events, "K");
    engine::log::Capture log;
    first.Initialize();
    second.Initialize();
    EXPECT_EQ(first.value, "stored");
    EXPECT_EQ(second.value, "stored");
    EXPECT_EQ(r.service->Find("K"), &first);
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "K"));

    first.value = "first";
    second.value = "second";
    r.app.SetFocus(false);
    EXPECT_EQ(r.storage.durable["K"], "{\"v\":\"first\"}");
}

// No tick runs here, so no flush is due. Each request must still replace the text in storage right
// away.
TEST(Registry, StorageHoldsTheNewestTextRightAfterEachRequest) {
    Registry r;
    TestContainer a(r.events, "A");
    a.Initialize();
    for (const char* v : {"one", "two", "three"}) {
        a.value = v;
        a.Save();
        EXPECT_EQ(r.storage.values["A"], std::string("{\"v\":\"") + v + "\"}");
    }
    EXPECT_EQ(r.storage.saveCalls, 0);
}

TEST(Registry, ARequestForAnUnregisteredKeyIsIgnored) {
    Registry r;
    r.events.Save("Nobody");
    EXPECT_EQ(r.storage.setCalls, 0);
    r.service->Tick(0.5f);  // only the first-tick flush
    // Five seconds would complete the delay if the ignored request had started one; the count
    // stays at 1, so it did not.
    r.service->Tick(5.0f);
    EXPECT_EQ(r.storage.saveCalls, 1);
}

// The failing container is registered between the other two, so the test covers both one written
// before the error and one written after it. Nothing is stored under the failing key.
TEST(Registry, AThrowingToJsonLeavesTheOthersSavedAndFlushed) {
    Registry r;
    TestContainer a(r.events, "A"), broken(r.events, "Broken"), c(r.events, "C");
    a.Initialize();
    broken.Initialize();
    c.Initialize();
    a.value = "a1";
    c.value = "c1";
    broken.failToJson = true;

    engine::log::Capture log;
    r.app.SetFocus(false);
    EXPECT_EQ(r.storage.durable["A"], "{\"v\":\"a1\"}");
    EXPECT_EQ(r.storage.durable["C"], "{\"v\":\"c1\"}");
    EXPECT_EQ(r.storage.durable.count("Broken"), 0u);
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "Broken"));
}

// When the first load fails, the container is loaded again with the empty text, which brings it
// back to its defaults. The bad text is copied to a backup key, so a later save cannot destroy it.
TEST(Registry, UnreadableTextLeavesDefaultsAndABackup) {
    Registry r;
    r.storage.values["Currencies"] = "garbage";
    TestContainer a(r.events, "Currencies");
    engine::log::Capture log;
    a.Initialize();  // never throws
    EXPECT_EQ(a.value, "default");
    EXPECT_EQ(a.loadedTexts, (std::vector<std::string>{"garbage", ""}));
    EXPECT_EQ(r.storage.values["Currencies.unreadable"], "garbage");
    EXPECT_EQ(r.storage.values["Currencies"], "garbage");  // untouched until the next save request
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "Currencies"));
}

TEST(Registry, AFailedFlushIsLoggedAndRetried) {
    Registry r;
    TestContainer a(r.events, "A");
    a.Initialize();
    r.service->Tick(0.5f);
    a.value = "new";
    a.Save();
    r.storage.failSaves = true;
    engine::log::Capture log;
    // Ten ticks make the 5 s delay, so one flush is tried and fails: the count goes from 1 to 2
    // with one error logged.
    for (int i = 0; i < 10; ++i) r.service->Tick(0.5f);
    EXPECT_EQ(r.storage.saveCalls, 2);
    EXPECT_EQ(log.Count(engine::log::Level::Error), 1u);
    EXPECT_EQ(r.storage.durable.count("A"), 0u);
    EXPECT_EQ(r.storage.values["A"], "{\"v\":\"new\"}");  // kept in memory

    r.storage.failSaves = false;
    // No new request is made. The failed flush alone has to bring about another try within the
    // next 5 s.
    for (int i = 0; i < 10; ++i) r.service->Tick(0.5f);
    EXPECT_EQ(r.storage.saveCalls, 3);
    EXPECT_EQ(r.storage.durable["A"], "{\"v\":\"new\"}");
}

// Failures last for 400 ticks, or 200 s, starting with the very first flush. The 122 ticks after
// that are one more than the 121 between two periodic flushes, so at least one must fall among
// them.
TEST(Registry, AFailedPeriodicFlushKeepsPeriodicFlushing) {
    Registry r;
    r.storage.failSaves = true;
    engine::log::Capture log;
    for (int i = 0; i < 400; ++i) r.service->Tick(0.5f);  // 200 s of failures
    const int failing = r.storage.saveCalls;
    r.storage.failSaves = false;
    for (int i = 0; i < 122; ++i) r.service->Tick(0.5f);
    EXPECT_GT(r.storage.saveCalls, failing);
    EXPECT_EQ(r.storage.durable, r.storage.values);
}

// The log line is compared in full, so its wording and its double space are part of what is
// checked.
TEST(Registry, UnregisteringAnUnknownKeyLogsTheWarning) {
    Registry r;
    engine::log::Capture log;
    r.events.Unregister("Ghost");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::log::Level::Warning);
    EXPECT_EQ(log.Lines()[0].text, "Try to  unregister nonexistent IUserProgressData with Key: Ghost");
}

// Disposing only unregisters: the changed value is dropped unless the container was saved before.
TEST(Registry, DisposeRemovesTheContainerWithoutWriting) {
    Registry r;
    TestContainer a(r.events, "A");
    a.Initialize();
    a.value = "unsaved";
    a.Dispose();
    EXPECT_EQ(r.service->Count(), 0u);
    EXPECT_EQ(r.storage.setCalls, 0);
}

// The destructor has to unregister as well. Otherwise the focus loss below would make the service
// write from a destroyed container.
TEST(Registry, AContainerDestroyedWithoutDisposeLeavesTheRegistry) {
    Registry r;
    {
        TestContainer a(r.events, "A");
        a.Initialize();
    }
    EXPECT_EQ(r.service->Count(), 0u);
    r.app.SetFocus(false);  // nothing dangling to write
    EXPECT_EQ(r.storage.values.count("A"), 0u);
}

// With no service listening, the container gets no text at all, not even the empty one, and the
// error names its key.
TEST(Registry, ARegistrationNobodyHearsIsLogged) {
    DataContainersEvent events;
    TestContainer a(events, "Currencies");
    engine::log::Capture log;
    a.Initialize();
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "Currencies"));
    EXPECT_TRUE(a.loadedTexts.empty());
}

// The service ends first and must take its handlers off the events, the app and the loop, which
// all live on. Saving, destroying the container, losing focus and stepping a frame afterwards must
// then reach nobody.
TEST(Registry, ContainersOutlivingTheRegistryDetachSafely) {
    DataContainersEvent events;
    FakeStorageProvider storage;
    FakeAppEvents app;
    engine::loop::MainLoop loop;
    auto a = std::make_unique<TestContainer>(events, "A");
    {
        DataContainersService service(storage, events, app, loop);
        a->Initialize();
    }
    EXPECT_TRUE(events.OnRegister().Empty());
    EXPECT_TRUE(events.OnSave().Empty());
    a->Save();
    a.reset();
    app.SetFocus(false);
    loop.StepFrame();
}

// The value was changed without a save request, so it is the service's destructor that collects
// the text, writes it and flushes it. The container must still be alive at that point.
TEST(Registry, TeardownWritesAndFlushesWhatIsStillRegistered) {
    Registry r;
    TestContainer a(r.events, "A");
    a.Initialize();
    a.value = "last";
    r.service.reset();
    EXPECT_EQ(r.storage.durable["A"], "{\"v\":\"last\"}");
}

// With no container registered and no tick run, teardown has nothing to write and must not flush
// either.
TEST(Registry, TeardownWithNothingWrittenLeavesStorageUntouched) {
    Registry r;
    r.service.reset();
    EXPECT_EQ(r.storage.saveCalls, 0);
    EXPECT_EQ(r.storage.setCalls, 0);
}

}  // namespace
