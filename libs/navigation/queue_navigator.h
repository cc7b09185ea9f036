#pragma once
#include <string>

#include "engine/di/container.h"
#include "engine/random/random.h"
#include "engine/scene/ref.h"
#include "libs/navigation/base_navigator.h"
#include "libs/navigation/queue_screen.h"
#include "libs/navigation/queue_screens_instances_manager.h"
#include "libs/navigation/screens_queue.h"

// Screens shown one after the other, in arrival order.
//
//   Enqueue: into an empty queue -> active, OnAppear -> done: OnBecameActive
//            behind others       -> built hidden (inactive) until it reaches the head
//   Dequeue: head off -> OnDisappear -> done: OnBecameInactive, release
//            next head at once: active, OnAppear -> done: OnBecameActive
//
// Every screen's child container hangs under the navigator's own container. A completion that
// arrives after its screen left the queue does nothing to it, and acts at most once.
namespace quillfern::navigation {

class QueueNavigator final : public BaseNavigator<QueueScreen>, public engine::scene::Tracked {
public:
    using Inject = engine::di::Inject<engine::di::Container&, QueueScreensInstancesManager&,
                                      engine::random::IGuidSource&>;

    QueueNavigator(engine::di::Container& container, QueueScreensInstancesManager& screensInstancesManager,
                   engine::random::IGuidSource& guids);

    QueueScreen* Current() const override { return _screensQueue.Peek(); }
    std::size_t Count() const { return _screensQueue.Count(); }

    template <class T>
    T& Enqueue(const ContextDecorator& contextDecorator = {}) {
        return static_cast<T&>(EnqueueScreen(ScreenType::Of<T>(), contextDecorator));
    }
    // Throws InvalidOperationError when the queue is empty.
    void Dequeue();
    template <class T>
    T& NavigateTo(const ContextDecorator& contextDecorator = {}) {
        return Enqueue<T>(contextDecorator);
    }
    void Back() override { Dequeue(); }

private:
    QueueScreen& EnqueueScreen(const ScreenType& type, const ContextDecorator& contextDecorator);
    void Show(QueueScreen& screen, const std::string& key);
    bool IsQueued(const std::string& key) const;

    engine::di::Container& _container;
    engine::random::IGuidSource& _guids;
    ScreensQueue _screensQueue;
    std::size_t _contexts = 0;  // names the child containers
};

}  // namespace quillfern::navigation
