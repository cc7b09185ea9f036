#pragma once
#include <string>

#include "engine/di/container.h"
#include "engine/random/random.h"
#include "engine/scene/ref.h"
#include "libs/navigation/base_navigator.h"
#include "libs/navigation/screens_stack.h"
#include "libs/navigation/stack_screen.h"
#include "libs/navigation/stack_screens_instances_manager.h"

// A history of screens; the top one is shown and active.
//
//   Push:    new on top -> OnAppear(new) -> done: OnBecameInactive(previous), OnBecameActive(new)
//   Pop:     top off at once -> OnDisappear(top) -> done: OnBecameInactive, release, OnBecameActive(new top)
//   Replace: top off -> OnDisappear(old) -> done: OnBecameInactive(old), release
//            new on top -> OnAppear(new) -> done: OnBecameActive(new)
//   ResetTo: every screen off, top first: OnBecameInactive -> OnDisappear -> done: release; then Push
//            (the new screen has no previous active screen)
//
// The stack changes before any completion runs, so pushes and pops may overlap animations. A
// completion that arrives after its screen left the stack in another way (popped, reset, pooled)
// does nothing to that screen, and each completion acts at most once.
namespace quillfern::navigation {

class StackNavigator final : public BaseNavigator<StackScreen>, public engine::scene::Tracked {
public:
    using Inject = engine::di::Inject<engine::di::Container&, StackScreensInstancesManager&,
                                      engine::random::IGuidSource&>;

    StackNavigator(engine::di::Container& container, StackScreensInstancesManager& screensInstancesManager,
                   engine::random::IGuidSource& guids);

    StackScreen* Current() const override { return _screensStack.Peek(); }
    std::size_t Count() const { return _screensStack.Count(); }

    template <class T>
    T& Push(const ContextDecorator& contextDecorator = {}) {
        return static_cast<T&>(PushScreen(ScreenType::Of<T>(), contextDecorator));
    }
    // Throws InvalidOperationError when the stack is empty.
    void Pop();
    template <class T>
    T& ReplaceWith(const ContextDecorator& contextDecorator = {}) {
        return static_cast<T&>(ReplaceWithScreen(ScreenType::Of<T>(), contextDecorator));
    }
    template <class T>
    T& ResetTo(const ContextDecorator& contextDecorator = {}) {
        return static_cast<T&>(ResetToScreen(ScreenType::Of<T>(), contextDecorator));
    }
    template <class T>
    T& NavigateTo(const ContextDecorator& contextDecorator = {}) {
        return Push<T>(contextDecorator);
    }
    void Back() override { Pop(); }
    // Whether the screen is the one on top now (a screen acts on its buttons only then).
    bool IsTop(const StackScreen& screen) const;

private:
    StackScreen& PushScreen(const ScreenType& type, const ContextDecorator& contextDecorator);
    StackScreen& ReplaceWithScreen(const ScreenType& type, const ContextDecorator& contextDecorator);
    StackScreen& ResetToScreen(const ScreenType& type, const ContextDecorator& contextDecorator);

    // A child of the top screen's context (or of the navigator's container), then the instance.
    StackScreen& GetInstanceWithContext(const ScreenType& type, const ContextDecorator& contextDecorator);
    // Returns the new item's key.
    std::string AddToStack(StackScreen& screen);
    bool IsOnStack(const std::string& key) const;
    void Release(StackScreen& screen);

    engine::di::Container& _container;
    engine::random::IGuidSource& _guids;
    ScreensStack _screensStack;
    std::size_t _contexts = 0;  // names the child containers
};

}  // namespace quillfern::navigation
