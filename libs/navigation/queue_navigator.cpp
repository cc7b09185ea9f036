/*
 * Shows queued screens in arrival order, the head being the current one. EnqueueScreen builds each
 * screen in a child container of its own and shows it only if the queue was empty; Dequeue takes
 * the head off, starts its disappearance and shows the next. Completions may come late, so they
 * hold a Ref and look the screen up again before touching it.
 */
#include "libs/navigation/queue_navigator.h"

#include <fmt/format.h>

#include "libs/navigation/once_completion.h"

namespace quillfern::navigation {

using engine::scene::Ref;

QueueNavigator::QueueNavigator(engine::di::Container& container,
                               QueueScreensInstancesManager& screensInstancesManager,
                               engine::random::IGuidSource& guids)
    : BaseNavigator(screensInstancesManager), _container(container), _guids(guids) {}

QueueScreen& QueueNavigator::EnqueueScreen(const ScreenType& type, const ContextDecorator& contextDecorator) {
    // The counter runs across all types, so a "Shop" followed by a "News" gives "Shop#1" and
    // "News#2", and no two contexts of this navigator share a number.
    auto context = std::make_shared<ScreenContext>(_container, fmt::format("{}#{}", type.fullName, ++_contexts));
    QueueScreen& screen = GetInstanceFor(type, &context->Container(), contextDecorator);
    if (!context->Container().Started()) context->Container().Start();
    screen.SetContext(std::move(context));
    screen.SetNavigator(this);
    screen.Transform().SetAsLastSibling();
    // Has to be read before the enqueue, after which the queue is never empty.
    const bool wasEmpty = _screensQueue.Empty();
    std::string key = _guids.NewGuid();
    _screensQueue.Enqueue({key, &screen});
    if (wasEmpty) {
        Show(screen, key);
    } else {
        screen.GameObject().SetActive(false);  // waits hidden until it reaches the head
    }
    return screen;
}

void QueueNavigator::Dequeue() {
    ScreensQueueItem head = _screensQueue.Dequeue();
    Ref<QueueScreen> gone(head.Screen);
    head.Screen->OnDisappear(detail::Once(*this, [this, gone] {
        if (QueueScreen* s = gone.Get()) {
            s->OnBecameInactive();
            s->DropListeners();
            // The context is dropped last, once the screen is inactive and its listeners are gone,
            // and only if the release returns true.
            if (ReleaseInstance(*s)) s->SetContext(nullptr);
        }
    }));
    // The next one appears at once, without waiting for the disappear to finish.
    if (!_screensQueue.Empty()) Show(*_screensQueue.Peek(), _screensQueue.Items().front().Key);
}

void QueueNavigator::Show(QueueScreen& screen, const std::string& key) {
    screen.GameObject().SetActive(true);
    Ref<QueueScreen> shown(screen);
    screen.OnAppear(detail::Once(*this, [this, shown, key] {
        // The key stands for one showing, not for the instance: a pooled screen queued again has a
        // new key, so a late completion of its earlier showing does not activate it.
        if (QueueScreen* s = shown.Get(); s && IsQueued(key)) s->OnBecameActive();
    }));
}

bool QueueNavigator::IsQueued(const std::string& key) const {
    for (const auto& item : _screensQueue.Items())
        if (item.Key == key) return true;
    return false;
}

}  // namespace quillfern::navigation
