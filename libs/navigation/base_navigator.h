/*
 * Common base of the navigators, templated on the kind of screen they show: it sets the interface
 * for the screen in front and for going back, and passes the making and releasing of instances to
 * a manager held by reference, which must outlive it.
 */
#pragma once
#include "libs/navigation/screens_instances_manager.h"

namespace quillfern::navigation {

template <class TScreen>
class BaseNavigator {
public:
    explicit BaseNavigator(IScreensInstancesManager<TScreen>& screensInstancesManager)
        : _screensInstancesManager(screensInstancesManager) {}
    virtual ~BaseNavigator() = default;
    BaseNavigator(const BaseNavigator&) = delete;
    BaseNavigator& operator=(const BaseNavigator&) = delete;

    // The screen in front, or none.
    virtual TScreen* Current() const = 0;
    virtual void Back() = 0;

protected:
    TScreen& GetInstanceFor(const ScreenType& type, engine::di::Container* container,
                            const ContextDecorator& contextDecorator) {
        return _screensInstancesManager.GetInstanceFor(type, container, contextDecorator);
    }
    // The result matters to the caller: QueueNavigator lets go of the screen's context only on
    // true.
    bool ReleaseInstance(TScreen& screen) { return _screensInstancesManager.ReleaseInstance(screen); }

private:
    IScreensInstancesManager<TScreen>& _screensInstancesManager;
};

}  // namespace quillfern::navigation
