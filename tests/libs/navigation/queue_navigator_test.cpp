/*
 * Tests a navigator that shows one screen at a time from a queue. Enqueue creates a screen and
 * shows it only if none is ahead of it; Dequeue starts the front screen's disappear and shows the
 * next without waiting for it. The animated QueueA lets a test stop between the start and the end
 * of a transition, while QueueB completes at once. Each test compares the lines logged since its
 * last Take.
 */
#include "libs/navigation/queue_navigator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/random/random.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/world.h"
#include "libs/navigation/navigator_installer.h"
#include "navigation_test_screens.h"

using namespace quillfern::navigation;
using namespace navigation_test;
using Lines = std::vector<std::string>;

namespace {

class QueueNavigatorTest : public ::testing::Test {
protected:
    QueueNavigatorTest() {
        // Has to run before TestTemplates below, which parses the templates against this registry.
        RegisterTestScreens(registry);
        project.BindInstance(world);
        project.BindInstance(registry);
        project.BindInstance<engine::random::IGuidSource>(guids);
        project.BindInstance(log);
        project.Start();
        main = project.CreateChild("Main");
        screensRoot = &world.CreateObject("Popups").Transform();
        // The navigator is installed under the id "popups" and has to be resolved with the same
        // id.
        InstallQueueNavigator(*main, "popups", *screensRoot, QueueNavigatorSettings{TestTemplates(registry)});
        main->Start();
        navigator = &main->Resolve<QueueNavigator>("popups");
    }

    Lines Take() { return std::exchange(log.lines, {}); }

    engine::random::GuidSource guids{11};
    engine::scene::ComponentRegistry registry;
    EventLog log;
    engine::di::Container project;
    std::unique_ptr<engine::di::Container> main;
    QueueNavigator* navigator = nullptr;
    engine::scene::Transform* screensRoot = nullptr;
    // Declared last so that it is destroyed first: its screens still log while going down and use
    // the containers above.
    engine::scene::World world;
};

}  // namespace

TEST_F(QueueNavigatorTest, TheFirstScreenShowsAndLaterOnesWaitHidden) {
    QueueA& first = navigator->Enqueue<QueueA>();
    EXPECT_TRUE(first.GameObject().ActiveSelf());
    EXPECT_EQ(Take(), (Lines{"QA appear"}));
    first.FinishAppear();
    EXPECT_EQ(Take(), (Lines{"QA active"}));

    QueueB& second = navigator->Enqueue<QueueB>();
    EXPECT_FALSE(second.GameObject().ActiveSelf());
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(navigator->Current(), &first);
    EXPECT_EQ(second.Navigator(), navigator);
    // Drawn above the others.
    EXPECT_EQ(&screensRoot->GetChild(screensRoot->ChildCount() - 1).GameObject(), &second.GameObject());
}

TEST_F(QueueNavigatorTest, DequeueShowsTheNextAtOnceWithoutWaitingForTheDisappear) {
    QueueA& first = navigator->Enqueue<QueueA>();
    first.FinishAppear();
    QueueB& second = navigator->Enqueue<QueueB>();
    Take();
    // QueueB is not animated, so it appears and becomes active within this call, while QueueA is
    // still on its way out.
    navigator->Dequeue();
    EXPECT_TRUE(second.GameObject().ActiveSelf());
    EXPECT_EQ(Take(), (Lines{"QA disappear", "QB appear", "QB active"}));
    first.FinishDisappear();
    EXPECT_EQ(Take(), (Lines{"QA inactive"}));
    // Finishing the disappear only marks the screen for destruction; the object is freed here, and
    // only then logs "destroyed".
    world.FlushDestroyed();
    EXPECT_EQ(Take(), (Lines{"QA destroyed"}));
    EXPECT_EQ(navigator->Current(), &second);
}

TEST_F(QueueNavigatorTest, DequeueOfAnEmptyQueueIsAnInvalidOperation) {
    EXPECT_THROW(navigator->Dequeue(), InvalidOperationError);
    EXPECT_THROW(navigator->Back(), InvalidOperationError);
    EXPECT_EQ(navigator->Count(), 0u);
}

// The screen is dequeued while its appear is still held. When that completion comes at last, it
// must not activate a screen that has already left. The object can still be called because
// FlushDestroyed has not run.
TEST_F(QueueNavigatorTest, ALateAppearCompletionAfterDequeueDoesNothing) {
    QueueA& first = navigator->Enqueue<QueueA>();
    navigator->Dequeue();
    first.FinishDisappear();
    Take();
    first.FinishAppear();
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(QueueNavigatorTest, APooledScreenComesBackFromItsPool) {
    QueuePooled& pooled = navigator->Enqueue<QueuePooled>();
    // This screen is not animated, so its disappear completes inside the call and it is back in
    // the pool, inactive, on return.
    navigator->Dequeue();
    EXPECT_FALSE(pooled.GameObject().ActiveSelf());
    EXPECT_EQ(&navigator->Enqueue<QueuePooled>(), &pooled);
    EXPECT_TRUE(pooled.GameObject().ActiveSelf());
}
