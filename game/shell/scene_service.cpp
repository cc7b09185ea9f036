/*
 * Loads, unloads and looks up scenes by enum value, which SceneName turns into the name the scene
 * manager knows. Each load or unload stores its operation in the shared member that GetActiveScene
 * consults, and passes a copy to AwaitOperation, so a newer request replaces the stored operation
 * without changing what an earlier task waits on.
 */
#include "game/shell/scene_service.h"

#include <stdexcept>
#include <string>

namespace game::shell {

SceneService::SceneService(engine::scene::SceneManager& sceneLoader, engine::loop::MainLoop& loop)
    : sceneLoader(sceneLoader), _loop(loop) {}

AvailableScenes SceneService::GetActiveScene() const {
    // An operation that was never started or has finished falls through to the scene manager's own
    // answer, which must parse as one of the game's scenes or this throws.
    if (sceneLoadingOperation.Valid() && !sceneLoadingOperation.IsDone()) return currentlyLoadingScene;
    const std::string& name = sceneLoader.GetActiveScene().Name();
    if (auto scene = ParseAvailableScene(name)) return *scene;
    throw std::invalid_argument("The active scene \"" + name + "\" is not one of the game's scenes");
}

engine::tasks::Task<void> SceneService::LoadScene(AvailableScenes scene, LoadSceneMode mode,
                                                  std::function<void()> onComplete, ExtraBindings extraBindings) {
    currentlyLoadingScene = scene;
    // The scene's own file names its parent container; nothing is imposed here.
    sceneLoadingOperation = sceneLoader.LoadSceneAsync(std::string(SceneName(scene)), mode, std::move(extraBindings));
    return AwaitOperation(sceneLoadingOperation, std::move(onComplete));
}

engine::tasks::Task<void> SceneService::UnloadScene(AvailableScenes scene, std::function<void()> onComplete) {
    sceneLoadingOperation = sceneLoader.UnloadSceneAsync(std::string(SceneName(scene)));
    return AwaitOperation(sceneLoadingOperation, std::move(onComplete));
}

engine::tasks::Task<void> SceneService::AwaitOperation(engine::scene::SceneOperation operation,
                                                       std::function<void()> onComplete) {
    // Named: g++ 12 destroys a capturing lambda twice when it is a temporary of a co_await.
    auto isDone = [operation] { return operation.IsDone(); };
    co_await _loop.Tasks().WaitUntil(isDone);
    // A failed operation also counts as done, so it is rethrown here, before onComplete, which
    // therefore runs only after success.
    operation.ThrowIfFailed();
    if (onComplete) onComplete();
}

void SceneService::MoveSceneObjectToScene(engine::scene::SceneObject& object, AvailableScenes scene) {
    engine::scene::Scene* target = sceneLoader.GetSceneByName(SceneName(scene));
    if (!target) throw std::invalid_argument("Scene " + std::string(SceneName(scene)) + " is not loaded");
    sceneLoader.MoveGameObjectToScene(object, *target);
}

}  // namespace game::shell
