#pragma once
#include <functional>

#include "engine/di/container.h"
#include "engine/scene/scene_manager.h"
#include "engine/tasks/task.h"
#include "game/shell/available_scenes.h"

namespace game::shell {

class ISceneService {
public:
    using LoadSceneMode = engine::scene::LoadSceneMode;
    using ExtraBindings = std::function<void(engine::di::Container&)>;

    virtual ~ISceneService() = default;
    virtual AvailableScenes GetActiveScene() const = 0;
    // Completes once the engine reports the load done; a failed load ends the task with its error.
    virtual engine::tasks::Task<void> LoadScene(AvailableScenes scene, LoadSceneMode mode = LoadSceneMode::Single,
                                                std::function<void()> onComplete = {},
                                                ExtraBindings extraBindings = {}) = 0;
    virtual engine::tasks::Task<void> UnloadScene(AvailableScenes scene, std::function<void()> onComplete = {}) = 0;
};

}  // namespace game::shell
