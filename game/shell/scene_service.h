#pragma once
#include "engine/di/inject.h"
#include "engine/loop/main_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_operation.h"
#include "game/shell/i_scene_service.h"

namespace game::shell {

// Scene loads by the game's scene names. While a load or unload it started is running, the
// active scene is the one being loaded.
class SceneService final : public ISceneService {
public:
    using Inject = engine::di::Inject<engine::scene::SceneManager&, engine::loop::MainLoop&>;
    using Interfaces = engine::di::Interfaces<ISceneService>;

    SceneService(engine::scene::SceneManager& sceneLoader, engine::loop::MainLoop& loop);

    AvailableScenes GetActiveScene() const override;
    engine::tasks::Task<void> LoadScene(AvailableScenes scene, LoadSceneMode mode = LoadSceneMode::Single,
                                        std::function<void()> onComplete = {},
                                        ExtraBindings extraBindings = {}) override;
    engine::tasks::Task<void> UnloadScene(AvailableScenes scene, std::function<void()> onComplete = {}) override;

    // Moves a root object into the loaded scene of that name.
    void MoveSceneObjectToScene(engine::scene::SceneObject& object, AvailableScenes scene);

private:
    engine::tasks::Task<void> AwaitOperation(engine::scene::SceneOperation operation, std::function<void()> onComplete);

    engine::scene::SceneManager& sceneLoader;
    engine::loop::MainLoop& _loop;
    engine::scene::SceneOperation sceneLoadingOperation;
    AvailableScenes currentlyLoadingScene = AvailableScenes::Bootstrap;
};

}  // namespace game::shell
