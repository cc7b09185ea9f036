/*
 * Tests a navigator that keeps its screens in a stack, through push, pop, replace and reset, as
 * well as pooling, injection, data binding and the back key. The fixture builds a project
 * container, a child with the navigator and a scene root under which the screens are created. Each
 * test drives the navigator and compares the lines logged since its last Take, so the order of
 * events across screens is part of what is checked. Animated screens hold their completions, which
 * lets a test act in the middle of a transition or complete it late. Freed screens log "destroyed"
 * only after EndFrame.
 */
#include "libs/navigation/stack_navigator.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/random/random.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/world.h"
#include "libs/navigation/navigator_installer.h"
#include "libs/navigation/screen_back_key.h"
#include "navigation_test_screens.h"

using namespace quillfern::navigation;
using namespace navigation_test;
using Lines = std::vector<std::string>;

namespace {

class StackNavigatorTest : public ::testing::Test {
protected:
    // The order matters: the screens are registered before the templates are parsed against the
    // registry, shared objects are bound before the project container starts, and the navigator is
    // installed before its own container starts and resolves it.
    StackNavigatorTest() {
        RegisterTestScreens(registry);
        project.BindInstance(world);
        project.BindInstance(registry);
        project.BindInstance<engine::random::IGuidSource>(guids);
        project.BindInstance(log);
        project.Start();
        main = project.CreateChild("Main");
        screensRoot = &world.CreateObject("Screens").Transform();
        InstallStackNavigator(*main, "", *screensRoot, StackNavigatorSettings{TestTemplates(registry)});
        main->Start();
        navigator = &main->Resolve<StackNavigator>();
    }

    // Lines logged since the last call.
    Lines Take() { return std::exchange(log.lines, {}); }
    // End of frame: released screens are freed.
    void EndFrame() { world.FlushDestroyed(); }

    engine::random::GuidSource guids{7};
    engine::scene::ComponentRegistry registry;
    EventLog log;
    engine::di::Container project;
    std::unique_ptr<engine::di::Container> main;
    StackNavigator* navigator = nullptr;
    engine::scene::Transform* screensRoot = nullptr;
    engine::scene::World world;  // last: screens and their child containers go first
};

}  // namespace

// The new screen starts to appear before the old one goes inactive, and becomes active last, so
// two screens are not active at the same time.
TEST_F(StackNavigatorTest, PushShowsTheNewScreenThenHandsOverActivity) {
    ScreenA& a = navigator->Push<ScreenA>();
    EXPECT_EQ(Take(), (Lines{"A appear", "A active"}));
    ScreenB& b = navigator->Push<ScreenB>();
    EXPECT_EQ(Take(), (Lines{"B appear", "A inactive", "B active"}));
    EXPECT_EQ(navigator->Current(), &b);
    EXPECT_EQ(a.Navigator(), navigator);
    EXPECT_EQ(b.Navigator(), navigator);
    // Each screen's container hangs under the one below; the first under the navigator's own.
    EXPECT_EQ(b.Context()->Parent(), a.Context());
    EXPECT_EQ(a.Context()->Parent()->Name(), "Main/quillfern::navigation::StackNavigator");
}

// ScreenA is not poolable and its first instance is still on the stack, so a second one is
// created. Children of the root follow the stack from bottom to top.
TEST_F(StackNavigatorTest, PushingOneTypeTwiceMakesTwoInstancesInStackOrder) {
    ScreenA& first = navigator->Push<ScreenA>();
    navigator->Push<ScreenB>();
    ScreenA& second = navigator->Push<ScreenA>();
    EXPECT_NE(&first, &second);
    EXPECT_EQ(navigator->Count(), 3u);
    ASSERT_EQ(screensRoot->ChildCount(), 3u);
    EXPECT_EQ(&screensRoot->GetChild(0).GameObject(), &first.GameObject());
    EXPECT_EQ(&screensRoot->GetChild(2).GameObject(), &second.GameObject());
}

TEST_F(StackNavigatorTest, PopActivatesTheScreenBelowOnlyAfterTheDisappearCompleted) {
    navigator->Push<ScreenA>();
    AnimatedScreen& top = navigator->Push<AnimatedScreen>();
    // Completes the push first, so that the lines checked below come from the pop alone.
    top.FinishAppear();
    Take();
    navigator->Pop();
    EXPECT_EQ(navigator->Current()->GameObject().Name(), "A");  // the stack changes at once
    EXPECT_EQ(Take(), (Lines{"Animated disappear"}));
    top.FinishDisappear();
    EXPECT_EQ(Take(), (Lines{"Animated inactive", "A active"}));
    EndFrame();
    EXPECT_EQ(Take(), (Lines{"Animated destroyed"}));
}

// Push returns as soon as the screen is on the stack; "active" follows only when its appear
// completes.
TEST_F(StackNavigatorTest, ThePushedScreenIsReturnedBeforeItsAppearCompletes) {
    AnimatedScreen& shown = navigator->Push<AnimatedScreen>();
    EXPECT_EQ(navigator->Current(), &shown);
    EXPECT_EQ(Take(), (Lines{"Animated appear"}));
    shown.FinishAppear();
    EXPECT_EQ(Take(), (Lines{"Animated active"}));
}

TEST_F(StackNavigatorTest, ReplaceWithSwapsTheTopAndHangsTheNewContextUnderTheScreenBelow) {
    ScreenA& a = navigator->Push<ScreenA>();
    navigator->Push<ScreenB>();
    Take();
    // A stays quiet during the swap: it is not made active between B leaving and C arriving. C's
    // container hangs under A's, as if C had been pushed there directly.
    ScreenC& c = navigator->ReplaceWith<ScreenC>();
    EXPECT_EQ(Take(), (Lines{"B disappear", "B inactive", "C appear", "C active"}));
    EXPECT_EQ(navigator->Count(), 2u);
    EXPECT_EQ(navigator->Current(), &c);
    EXPECT_EQ(c.Context()->Parent(), a.Context());
}

// Cleared screens disappear once each, top first, so what they do on leaving (a closed signal)
// is never lost; each is released when its disappear is done, and the new screen follows.
TEST_F(StackNavigatorTest, ResetToDisappearsEveryScreenTopFirstThenReleasesIt) {
    navigator->Push<ScreenA>();
    navigator->Push<ScreenB>();
    navigator->Push<ScreenC>();
    Take();
    ScreenB& fresh = navigator->ResetTo<ScreenB>();
    // A cleared screen goes inactive before it disappears, the reverse of a pop, where "inactive"
    // follows the end of the disappear.
    EXPECT_EQ(Take(), (Lines{"C inactive", "C disappear", "B inactive", "B disappear", "A inactive", "A disappear",
                             "B appear", "B active"}));
    EXPECT_EQ(navigator->Count(), 1u);
    EXPECT_EQ(navigator->Current(), &fresh);
    EndFrame();
    EXPECT_EQ(Take(), (Lines{"C destroyed", "B destroyed", "A destroyed"}));
}

// A cleared screen that animates out is released when its animation ends, once however often its
// completion comes; a pooled one drops the listeners it kept and is reused clean.
TEST_F(StackNavigatorTest, AClearedScreenIsReleasedOnceWhenItsDisappearEndsAndDropsItsListeners) {
    PooledAnimated& pooled = navigator->Push<PooledAnimated>();
    pooled.FinishAppear();
    int dropped = 0;
    // The callback counts how often the connection is dropped, which should happen on release, not
    // at the moment of the reset.
    pooled.Keep(engine::signals::Connection([&dropped] { ++dropped; }));
    Take();
    navigator->ResetTo<ScreenA>();
    EXPECT_EQ(Take(), (Lines{"PooledAnimated inactive", "PooledAnimated disappear", "A appear", "A active"}));
    EXPECT_TRUE(pooled.GameObject().ActiveSelf()) << "still animating out";
    EXPECT_EQ(dropped, 0);
    pooled.FinishDisappear();
    // A second completion must not release the screen again: the drop count stays 1.
    pooled.FinishDisappear();
    EXPECT_FALSE(pooled.GameObject().ActiveSelf());
    EXPECT_EQ(dropped, 1);
    // The released instance is back in the pool, so the push returns the same object.
    EXPECT_EQ(&navigator->Push<PooledAnimated>(), &pooled);
}

// The check for an empty stack comes before any work, so even ReplaceWith, which would create a
// screen, leaves no child object and no log line behind.
TEST_F(StackNavigatorTest, TakingFromAnEmptyStackIsAnInvalidOperationThatChangesNothing) {
    EXPECT_THROW(navigator->Pop(), InvalidOperationError);
    EXPECT_THROW(navigator->Back(), InvalidOperationError);
    EXPECT_THROW(navigator->ReplaceWith<ScreenA>(), InvalidOperationError);
    EXPECT_EQ(navigator->Count(), 0u);
    EXPECT_EQ(screensRoot->ChildCount(), 0u);
    EXPECT_TRUE(Take().empty());
}

TEST_F(StackNavigatorTest, APoolableScreenIsReusedFirstCreatedFirst) {
    PooledScreen& first = navigator->Push<PooledScreen>();
    PooledScreen& second = navigator->Push<PooledScreen>();  // the only pooled one is in use
    EXPECT_NE(&first, &second);
    // The second instance is released before the first, yet the first is handed out again below:
    // the pool goes by creation order, not by release order.
    navigator->Pop();
    navigator->Pop();
    EndFrame();
    EXPECT_FALSE(first.GameObject().ActiveSelf());
    EXPECT_FALSE(second.GameObject().ActiveSelf());
    // A pooled screen gives up its container on release and gets a new one on the next push, so
    // nothing injected for one showing stays for the next.
    EXPECT_EQ(first.Context(), nullptr);
    Take();

    PooledScreen& again = navigator->Push<PooledScreen>();
    EXPECT_EQ(&again, &first);
    EXPECT_TRUE(again.GameObject().ActiveSelf());
    EXPECT_NE(again.Context(), nullptr);
    EXPECT_EQ(Take(), (Lines{"Pooled appear", "Pooled active"}));
    // Still the two objects made at the start; the third push created none.
    EXPECT_EQ(screensRoot->ChildCount(), 2u);
}

// Both Twin templates are poolable. If the pools went by the short name, the free one::Twin would
// be handed out for two::Twin, with the wrong type and object name.
TEST_F(StackNavigatorTest, PoolsAreKeyedByTypeNotByShortName) {
    navigator->Push<one::Twin>();
    navigator->Pop();
    auto& other = navigator->Push<two::Twin>();
    EXPECT_EQ(other.GameObject().Name(), "TwinTwo");
    EXPECT_NE(dynamic_cast<two::Twin*>(navigator->Current()), nullptr);
}

// The decorator gets the new screen's container before the screen is constructed, in time for
// Construct to receive the payload.
TEST_F(StackNavigatorTest, AContextDecoratorFeedsTheNewScreensOwnContainer) {
    auto& data = navigator->Push<DataScreen>([](engine::di::Container& c) {
        // The container takes ownership of the payload, so the pointer kept by the screen is valid
        // as long as that container lives.
        c.BindInstance(std::make_unique<Payload>(Payload{"from the caller"}));
    });
    ASSERT_NE(data.payload, nullptr);
    EXPECT_EQ(data.payload->text, "from the caller");
    EXPECT_NE(data.Context()->TryResolve<Payload>(), nullptr);
    // The binding was made in the screen's child container, and a parent does not see what its
    // children bind.
    EXPECT_EQ(main->TryResolve<Payload>(), nullptr);
}

TEST_F(StackNavigatorTest, FailuresNameTheTypeAndPushLeavesTheStackAsItWas) {
    navigator->Push<ScreenA>();
    // Binds nothing: passing a decorator at all is what a poolable screen refuses.
    auto decorator = [](engine::di::Container&) {};
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string message;
    };
    // MissingScreen is a registered component without a template, so the failure comes from the
    // template lookup. In the second case no pooled instance exists yet.
    const std::vector<Case> cases = {
        {"no template", [&] { navigator->Push<MissingScreen>(); },
         "Cannot found screen of type: navigation_test::MissingScreen"},
        {"decorator on a first poolable", [&] { navigator->Push<PooledScreen>(decorator); },
         "Context decorator cannot be applied to poolable screen instance: navigation_test::PooledScreen"},
    };
    for (const auto& c : cases) {
        // EXPECT_THROW would not show the text, and the exact message with the full type name is
        // part of the check.
        try {
            c.call();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
        // The count shows that the stack is unchanged, the child count that no half-made object
        // stayed in the scene.
        EXPECT_EQ(navigator->Count(), 1u) << c.name;
        EXPECT_EQ(screensRoot->ChildCount(), 1u) << c.name;
    }

    // Leaves a free instance in the pool, so the decorator is now refused on another path, whose
    // message has no colon before the type name.
    navigator->Push<PooledScreen>();
    navigator->Pop();
    try {
        navigator->Push<PooledScreen>(decorator);
        ADD_FAILURE() << "no error for a decorator on a free pooled instance";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Context decorator cannot be applied to poolable screen instance navigation_test::PooledScreen");
    }
    EXPECT_EQ(navigator->Count(), 1u);
}

// The wrong value passes through template parsing and installation and is reported only when Push
// creates the screen. The message gives the document, the path to the field and what was found.
TEST_F(StackNavigatorTest, AnIsPoolableThatIsNoBooleanNamesTheTemplateAndField) {
    // A second container beside Main, so the navigator with the bad template does not replace the
    // one from the fixture.
    auto other = project.CreateChild("Other");
    StackNavigatorSettings settings{{{MakeTemplate(registry, "BadC", "ScreenC", R"({"isPoolable": "yes"})")}}};
    InstallStackNavigator(*other, "", *screensRoot, std::move(settings));
    other->Start();
    try {
        other->Resolve<StackNavigator>().Push<ScreenC>();
        ADD_FAILURE() << "a string taken for a flag";
    } catch (const engine::data::DataError& e) {
        EXPECT_STREQ(e.what(), "test/BadC.json: /components/0/fields/isPoolable: expected true or false, found a string");
    }
    EXPECT_EQ(screensRoot->ChildCount(), 0u);
}

// Unlike a failed push, a failed replace does change the stack: the top is taken off before the
// new screen is looked up. A is left as the current screen, without an "active" line of its own.
TEST_F(StackNavigatorTest, AFailedReplaceHasStillTakenTheTopOff) {
    navigator->Push<ScreenA>();
    navigator->Push<ScreenB>();
    Take();
    EXPECT_THROW(navigator->ReplaceWith<MissingScreen>(), std::runtime_error);
    EXPECT_EQ(navigator->Count(), 1u);
    EXPECT_EQ(Take(), (Lines{"B disappear", "B inactive"}));
}

TEST_F(StackNavigatorTest, LateCompletionsDoNothingToScreensThatLeftTheStackAnotherWay) {
    // Reset while the appear animation still runs: the late completion activates nothing.
    navigator->Push<ScreenA>();
    AnimatedScreen& animated = navigator->Push<AnimatedScreen>();
    // A copy, so the completion can be called after the screen has been cleared from the stack.
    Completion lateAppear = animated.pendingAppear;
    navigator->ResetTo<ScreenB>();
    Take();
    lateAppear();
    EXPECT_EQ(Take(), Lines{});

    // Popped and pooled before its appear finished; the disappear completion called twice.
    PooledAnimated& pooled = navigator->Push<PooledAnimated>();
    navigator->Pop();
    pooled.FinishDisappear();
    // There is no "B inactive" line: the covered screen goes inactive as part of the new one's
    // appear completion, which has not come yet when the pop happens.
    EXPECT_EQ(Take(), (Lines{"PooledAnimated appear", "PooledAnimated disappear", "PooledAnimated inactive",
                             "B active"}));
    // Both completions arrive after the screen went back to its pool. They must neither activate
    // it nor release it a second time.
    pooled.FinishAppear();
    pooled.FinishDisappear();
    EXPECT_EQ(Take(), Lines{});
    EXPECT_FALSE(pooled.GameObject().ActiveSelf());
}

// The completion outlives both the screen and the navigator, so it has to notice that they are
// gone and not touch them.
TEST_F(StackNavigatorTest, ACompletionAfterTheNavigatorWentDoesNothing) {
    AnimatedScreen& animated = navigator->Push<AnimatedScreen>();
    // Copied out because the member goes away together with the screen.
    Completion late = animated.pendingAppear;
    // The screen goes before the navigator's container, since its own container hangs below that
    // one.
    world.DestroyImmediate(animated.GameObject());
    main.reset();
    Take();
    late();
    EXPECT_TRUE(Take().empty());
}

TEST_F(StackNavigatorTest, DataBindersRunInLateUpdateOnlyWhileTheScreenIsActive) {
    int source = 1;
    // BoundScreen needs an int from its container, which the fixture does not bind. The main
    // container is therefore built again, with the binding made before it starts.
    main.reset();
    screensRoot = &world.CreateObject("Screens2").Transform();
    main = project.CreateChild("Main");
    main->BindInstance(source);
    InstallStackNavigator(*main, "", *screensRoot, StackNavigatorSettings{TestTemplates(registry)});
    main->Start();
    navigator = &main->Resolve<StackNavigator>();

    BoundScreen& bound = navigator->Push<BoundScreen>();
    // The first value is set while the screen is constructed; after that the binder waits for late
    // updates.
    EXPECT_EQ(bound.shown, std::vector<int>{1});
    source = 2;
    EXPECT_EQ(bound.shown, std::vector<int>{1});  // not before late update
    world.RunLateUpdate(1.0f / 60);
    EXPECT_EQ(bound.shown, (std::vector<int>{1, 2}));

    navigator->Push<ScreenA>();
    source = 3;
    world.RunLateUpdate(1.0f / 60);
    EXPECT_EQ(bound.shown, (std::vector<int>{1, 2}));  // covered: binders off
    // The screen is active again, so the next late update reads 3, the value missed while it was
    // covered, and shows it.
    navigator->Pop();
    world.RunLateUpdate(1.0f / 60);
    EXPECT_EQ(bound.shown, (std::vector<int>{1, 2, 3}));
}

// Escape closes the top screen and only it, the way its close button does; the screen at the
// bottom lets the key pass on to whoever listens below.
TEST_F(StackNavigatorTest, TheBackKeyPopsExactlyTheTopScreenAndPassesOnAtTheBottom) {
    engine::input::InputActions actions;
    ScreenBackKey back(&actions, navigator);
    int passedOn = 0;
    // Listens one priority below the back key handler, so it counts only the presses that the
    // handler let through.
    auto below = actions.Subscribe(ScreenBackKey::kPriority - 1, [&](engine::input::InputAction) {
        ++passedOn;
        return true;
    });
    navigator->Push<ScreenA>();
    navigator->Push<ScreenB>();
    navigator->Push<ScreenC>();
    Take();
    // Three screens and three presses: the first two pop C and B, and the third finds only A,
    // leaves it on the stack and is passed on.
    actions.Dispatch(engine::input::InputAction::Back);
    EXPECT_EQ(Take(), (Lines{"C disappear", "C inactive", "B active"}));
    actions.Dispatch(engine::input::InputAction::Back);
    EXPECT_EQ(navigator->Count(), 1u);
    EXPECT_EQ(passedOn, 0);
    actions.Dispatch(engine::input::InputAction::Back);
    EXPECT_EQ(navigator->Count(), 1u);
    EXPECT_EQ(passedOn, 1);
}

// A close button and a timer firing together (or two presses in one frame) pop once.
TEST_F(StackNavigatorTest, PopIfOnTopPopsOnlyTheScreenOnTopAndOnlyOnce) {
    ScreenA& a = navigator->Push<ScreenA>();
    ScreenB& b = navigator->Push<ScreenB>();
    // A lies under B, so the call is refused and the stack stays as it is.
    EXPECT_FALSE(a.PopIfOnTop());
    EXPECT_TRUE(b.PopIfOnTop());
    // B has already left the stack, so the second call pops nothing; without that check it would
    // take A off. The object is still there to be called, as the frame has not ended.
    EXPECT_FALSE(b.PopIfOnTop());
    EXPECT_EQ(navigator->Count(), 1u);
    EXPECT_EQ(navigator->Current(), &a);
}
