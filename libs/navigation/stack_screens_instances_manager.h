/*
 * Fixes the pooling manager to StackScreen and inherits its constructor; Inject lists that
 * constructor's parameter types in the same order, so both must change together.
 */
#pragma once
#include "libs/navigation/screens_instances_manager.h"
#include "libs/navigation/stack_screen.h"

namespace quillfern::navigation {

class StackScreensInstancesManager final : public BaseScreensInstancesManager<StackScreen> {
public:
    using Inject = engine::di::Inject<engine::di::Container&, const ScreenTemplates&, engine::scene::Transform&,
                                      engine::scene::World&, const engine::scene::ComponentRegistry&>;
    using BaseScreensInstancesManager::BaseScreensInstancesManager;
};

}  // namespace quillfern::navigation
