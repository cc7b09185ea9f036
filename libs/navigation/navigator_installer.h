#pragma once
#include <string>

#include "engine/di/container.h"
#include "engine/scene/transform.h"
#include "libs/navigation/queue_navigator.h"
#include "libs/navigation/screen_templates.h"
#include "libs/navigation/stack_navigator.h"

// Navigators are bound in their scene's container under their id, each resolved from a private
// child container that holds the screens' root, the navigator and its instances manager. The
// navigator is created once, eagerly; its own container is that private child.
namespace quillfern::navigation {

template <class TNavigator, class TManager>
void InstallNavigator(engine::di::Container& sceneContainer, const std::string& navigatorId,
                      engine::scene::Transform& screensRoot, ScreenTemplates screenTemplates) {
    sceneContainer.Bind<TNavigator>()
        .WithId(navigatorId)
        .FromSubContainerResolve([&screensRoot, screenTemplates = std::move(screenTemplates)](engine::di::Container& child) {
            child.BindInstance(screensRoot);
            child.Bind<TNavigator>().AsSingle();
            child.BindInstance(std::make_unique<ScreenTemplates>(screenTemplates)).template WhenInjectedInto<TManager>();
            child.Bind<TManager>().AsSingle();
        })
        .NonLazy();
}

inline void InstallStackNavigator(engine::di::Container& sceneContainer, const std::string& navigatorId,
                                  engine::scene::Transform& screensRoot, const StackNavigatorSettings& settings) {
    InstallNavigator<StackNavigator, StackScreensInstancesManager>(sceneContainer, navigatorId, screensRoot,
                                                                   settings.screenTemplates);
}

inline void InstallQueueNavigator(engine::di::Container& sceneContainer, const std::string& navigatorId,
                                  engine::scene::Transform& screensRoot, const QueueNavigatorSettings& settings) {
    InstallNavigator<QueueNavigator, QueueScreensInstancesManager>(sceneContainer, navigatorId, screensRoot,
                                                                   settings.screenTemplates);
}

}  // namespace quillfern::navigation
