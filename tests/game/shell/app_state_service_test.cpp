/*
 * Drives the app state service through fake platform events, reachability and web answers, and
 * records the signals it fires as short texts in one list. Bootstrap runs one connection test and
 * then leaves a checker running on the loop; from there on, focus, quit and network changes become
 * signals on the bus. The tests compare the list's content and order, so an extra signal fails
 * them just as a missing one does. LateDispose ends the checker and the listening.
 */
#include "game/shell/app_state_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/net/fake_web_client.h"
#include "engine/platform/app_events.h"
#include "engine/platform/fake_reachability.h"
#include "engine/scene/scene.h"
#include "game/shell/signals/app_state_signals.h"

using namespace game::shell;
namespace app_signals = Services::AppState::Signals;
using engine::net::FakeWebClient;

namespace {

// Holds the service and what it is built from. The service comes last among the members, so the
// objects it receives by name exist before it and outlive it.
class AppStateServiceTest : public ::testing::Test {
protected:
    AppStateServiceTest() {
        bus.DeclareSignalOptional<app_signals::AppStateChangeSignal>();
        bus.DeclareSignalOptional<app_signals::AppQuitSignal>();
        bus.DeclareSignalOptional<app_signals::AppNetworkStatusChangeSignal>();
        bus.Subscribe<app_signals::AppStateChangeSignal>([this](const app_signals::AppStateChangeSignal& s) {
            heard.push_back(std::string("focus ") + (s.HasFocus() ? "on" : "off"));
        });
        bus.Subscribe<app_signals::AppNetworkStatusChangeSignal>(
            [this](const app_signals::AppNetworkStatusChangeSignal& s) {
                heard.push_back(std::string("network ") + (s.IsConnected() ? "on" : "off"));
            });
        bus.Subscribe<app_signals::AppQuitSignal>([this] { heard.push_back("quit"); });
        // Runs after the service member has been constructed but before a test calls Bootstrap, so
        // the service's constructor can't count on this binding while its Bootstrap can.
        container.BindInstance<engine::platform::IAppEvents>(appEvents);
        container.Start();
        // The standing answer for web requests; a test that needs another result queues it with
        // Enqueue, and later requests fall back to this one.
        web.SetResponder([](const engine::net::WebRequest&) { return FakeWebClient::Ok(); });
    }

    void Bootstrap() {
        auto task = service.Bootstrap();
        loop.RunUntil([&] { return task.IsCompleted(); }, 100);
        // ASSERT leaves only this helper, not the calling test. It keeps GetResult from being
        // called on an unfinished task; GetResult then brings out a failure of the bootstrap.
        ASSERT_TRUE(task.IsCompleted());
        task.GetResult();
    }

    engine::loop::MainLoop loop;
    engine::signals::SignalBus bus;
    engine::platform::AppEvents appEvents{true};
    engine::platform::FakeReachability reachability{engine::platform::Reachability::LocalNetwork};
    FakeWebClient web{loop};
    engine::di::Container container;
    NetworkStatusSettings settings{"https://status.example/ok.txt"};
    std::vector<std::string> heard;
    engine::scene::World world;
    AppStateService service{bus, container, web, reachability, loop, appEvents, world, settings};
};

}  // namespace

TEST_F(AppStateServiceTest, BootstrapTestsOnceWithThreeSecondsThenKeepsTesting) {
    // One 404 for the bootstrap's test: a reachable network with a bad answer counts as no
    // connection. The checker's requests then get the standing Ok.
    web.Enqueue(FakeWebClient::Status(404));
    EXPECT_TRUE(service.HasNetworkConnection());  // from the platform's reachability
    Bootstrap();
    EXPECT_FALSE(service.HasNetworkConnection());
    ASSERT_GE(web.Requests().size(), 2u);  // the bootstrap's test, then the checker's first
    EXPECT_EQ(web.Requests()[0].timeout, std::chrono::seconds(3));
    EXPECT_EQ(web.Requests()[1].timeout, std::chrono::seconds(5));
    // By the end of this wait there are three requests: the bootstrap's own and two from the
    // checker.
    loop.RunSeconds(7.5);
    EXPECT_EQ(web.Requests().size(), 3u);
    // The bootstrap's own result is stored, not announced; the checker's recovery is.
    EXPECT_EQ(heard, std::vector<std::string>{"network on"});
    EXPECT_TRUE(service.HasNetworkConnection());

    auto& persistent = world.PersistentScene();
    ASSERT_EQ(persistent.RootCount(), 1u);
    EXPECT_EQ(persistent.GetRoot(0).Name(), "AppQuitEventProvider");
}

TEST_F(AppStateServiceTest, FocusLossAndRegainFireTwoSignalsAndHasFocusFollows) {
    Bootstrap();
    // No frame is run after the change, so the signal has to be fired within the call itself.
    appEvents.SetFocused(false);
    EXPECT_FALSE(service.HasFocus());
    appEvents.SetFocused(true);
    EXPECT_TRUE(service.HasFocus());
    EXPECT_EQ(heard, (std::vector<std::string>{"focus off", "focus on"}));
}

TEST_F(AppStateServiceTest, ThePlatformsQuitBecomesTheQuitSignal) {
    Bootstrap();
    appEvents.NotifyQuit();
    EXPECT_EQ(heard, std::vector<std::string>{"quit"});
}

TEST_F(AppStateServiceTest, LostReachabilityIsAnnouncedWithinOneFrame) {
    Bootstrap();
    loop.RunFrames(3);  // the checker's first test is answered
    reachability.Set(engine::platform::Reachability::None);
    // A single frame is enough because lost reachability is noticed without waiting for the next
    // web test.
    loop.StepFrame();
    EXPECT_EQ(heard, std::vector<std::string>{"network off"});
    EXPECT_FALSE(service.HasNetworkConnection());
}

TEST_F(AppStateServiceTest, LateDisposeStopsTheCheckerAndTheListeners) {
    Bootstrap();
    service.LateDispose();
    // Counted after the disposal, so requests sent before it don't matter. The 20 seconds below
    // are well beyond the 7.5 in which the first test sees the checker send again.
    const auto requests = web.Requests().size();
    reachability.Set(engine::platform::Reachability::None);
    appEvents.SetFocused(false);
    appEvents.NotifyQuit();
    loop.RunSeconds(20);
    EXPECT_EQ(web.Requests().size(), requests);
    EXPECT_TRUE(heard.empty());
}
