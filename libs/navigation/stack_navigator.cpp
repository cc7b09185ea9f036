#include "libs/navigation/stack_navigator.h"

#include <fmt/format.h>

#include <vector>

#include "libs/navigation/once_completion.h"

namespace quillfern::navigation {

using engine::scene::Ref;

StackNavigator::StackNavigator(engine::di::Container& container,
                               StackScreensInstancesManager& screensInstancesManager,
                               engine::random::IGuidSource& guids)
    : BaseNavigator(screensInstancesManager), _container(container), _guids(guids) {}

StackScreen& StackNavigator::PushScreen(const ScreenType& type, const ContextDecorator& contextDecorator) {
    StackScreen& screen = GetInstanceWithContext(type, contextDecorator);
    Ref<StackScreen> previous(_screensStack.Peek());
    std::string previousKey = _screensStack.Empty() ? std::string() : _screensStack.Items().back().Key;
    std::string key = AddToStack(screen);
    Ref<StackScreen> pushed(screen);
    screen.OnAppear(detail::Once(*this, [this, previous, previousKey, pushed, key] {
        // Once the new screen has left the stack there is nothing to hand over.
        StackScreen* s = pushed.Get();
        if (!s || !IsOnStack(key)) return;
        if (StackScreen* p = previous.Get(); p && IsOnStack(previousKey)) p->OnBecameInactive();
        s->OnBecameActive();
    }));
    return screen;
}

void StackNavigator::Pop() {
    ScreensStackItem item = _screensStack.Pop();
    Ref<StackScreen> popped(item.Screen);
    item.Screen->OnDisappear(detail::Once(*this, [this, popped] {
        if (StackScreen* s = popped.Get()) {
            s->OnBecameInactive();
            Release(*s);
        }
        if (StackScreen* top = _screensStack.Peek()) top->OnBecameActive();
    }));
}

StackScreen& StackNavigator::ReplaceWithScreen(const ScreenType& type, const ContextDecorator& contextDecorator) {
    ScreensStackItem item = _screensStack.Pop();
    Ref<StackScreen> replaced(item.Screen);
    item.Screen->OnDisappear(detail::Once(*this, [this, replaced] {
        if (StackScreen* s = replaced.Get()) {
            s->OnBecameInactive();
            Release(*s);
        }
    }));
    StackScreen& screen = GetInstanceWithContext(type, contextDecorator);
    std::string key = AddToStack(screen);
    Ref<StackScreen> shown(screen);
    screen.OnAppear(detail::Once(*this, [this, shown, key] {
        if (StackScreen* s = shown.Get(); s && IsOnStack(key)) s->OnBecameActive();
    }));
    return screen;
}

StackScreen& StackNavigator::ResetToScreen(const ScreenType& type, const ContextDecorator& contextDecorator) {
    std::vector<Ref<StackScreen>> cleared;
    while (!_screensStack.Empty()) cleared.emplace_back(_screensStack.Pop().Screen);
    for (const auto& ref : cleared) {
        StackScreen* s = ref.Get();
        if (!s) continue;
        s->OnBecameInactive();
        // A cleared screen disappears as a popped one does, so the work it does on leaving runs
        // once (a result screen's closed signal, the listeners it detaches); it is released when
        // its disappear is done.
        s->OnDisappear(detail::Once(*this, [this, ref] {
            if (StackScreen* gone = ref.Get()) Release(*gone);
        }));
    }
    return PushScreen(type, contextDecorator);
}

bool StackNavigator::IsTop(const StackScreen& screen) const { return _screensStack.Peek() == &screen; }

StackScreen& StackNavigator::GetInstanceWithContext(const ScreenType& type, const ContextDecorator& contextDecorator) {
    std::string name = fmt::format("{}#{}", type.fullName, ++_contexts);
    StackScreen* top = _screensStack.Peek();
    auto context = top && top->SharedContext() ? std::make_shared<ScreenContext>(top->SharedContext(), std::move(name))
                                               : std::make_shared<ScreenContext>(_container, std::move(name));
    StackScreen& screen = GetInstanceFor(type, &context->Container(), contextDecorator);
    if (!context->Container().Started()) context->Container().Start();
    screen.SetContext(std::move(context));
    return screen;
}

std::string StackNavigator::AddToStack(StackScreen& screen) {
    screen.SetNavigator(this);
    // Drawing order follows stack depth.
    screen.Transform().SetSiblingIndex(_screensStack.Count());
    std::string key = _guids.NewGuid();
    _screensStack.Push({key, &screen});
    return key;
}

bool StackNavigator::IsOnStack(const std::string& key) const {
    for (const auto& item : _screensStack.Items())
        if (item.Key == key) return true;
    return false;
}

void StackNavigator::Release(StackScreen& screen) {
    // A pooled screen hears nothing while it waits in the pool.
    screen.DropListeners();
    // A pooled screen is built in the navigator's own container and resolves nothing from its
    // context until it is shown again with a new one; a destroyed one keeps it until it is freed.
    if (ReleaseInstance(screen)) screen.SetContext(nullptr);
}

}  // namespace quillfern::navigation
