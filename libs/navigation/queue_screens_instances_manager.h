/*
 * Fixes the shared instances manager to QueueScreen and names in Inject the dependencies the
 * container supplies; the constructor is inherited, so that list has to match the base's
 * parameters.
 */
#pragma once
#include "libs/navigation/queue_screen.h"
#include "libs/navigation/screens_instances_manager.h"

namespace quillfern::navigation {

class QueueScreensInstancesManager final : public BaseScreensInstancesManager<QueueScreen> {
public:
    using Inject = engine::di::Inject<engine::di::Container&, const ScreenTemplates&, engine::scene::Transform&,
                                      engine::scene::World&, const engine::scene::ComponentRegistry&>;
    using BaseScreensInstancesManager::BaseScreensInstancesManager;
};

}  // namespace quillfern::navigation
