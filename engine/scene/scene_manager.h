#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/scene/installer_registry.h"
#include "engine/scene/scene_operation.h"
#include "engine/scene/world.h"
#include "engine/tasks/task.h"

namespace engine::loop {
class MainLoop;
}

namespace engine::scene {

enum class LoadSceneMode { Single = 0, Additive = 1 };

// Loads scenes by name from data/scenes/<Name>.json, each with its own DI container.
//
// Load, one frame after the call at the earliest:
//   Single: every other loaded scene is unloaded first (persistent objects stay)
//   container = child of the one the file names ("project" or a loaded scene's name)
//   -> extraBindings(container) -> objects built (dormant) and their fields read
//   -> named installers, then installer components in the scene -> components injected
//   (Construct) -> container started (eager objects, Initialize) -> Awake / OnEnable.
// Unload: scenes whose container hangs under this one go first; then the container is disposed,
// the objects destroyed (OnDisable, OnDestroy) and the container freed.
// A failed load leaves no scene behind; the operation carries the error, which is also logged.
class SceneManager {
public:
    using ExtraBindings = std::function<void(di::Container&)>;

    SceneManager(World& world, loop::MainLoop& loop, const ComponentRegistry& components,
                 const InstallerRegistry& installers, di::Container& projectContainer, std::filesystem::path dataRoot);
    // Unloads every scene it loaded, newest first.
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    SceneOperation LoadSceneAsync(std::string name, LoadSceneMode mode = LoadSceneMode::Single,
                                  ExtraBindings extraBindings = {});
    SceneOperation UnloadSceneAsync(std::string name);

    Scene& GetActiveScene() const { return _world.ActiveScene(); }
    Scene* GetSceneByName(std::string_view name) const { return _world.FindScene(name); }
    // The container of a scene this manager loaded; null otherwise.
    di::Container* ContainerOf(std::string_view sceneName) const;
    void MoveGameObjectToScene(SceneObject& object, Scene& scene) { _world.MoveToScene(object, scene); }
    void DontDestroyOnLoad(SceneObject& object) { _world.DontDestroyOnLoad(object); }

    World& GetWorld() const { return _world; }
    // How many scene files were read (each load reads its file afresh).
    std::size_t FilesRead() const { return _filesRead; }

private:
    struct Loaded {
        Scene* scene;
        std::unique_ptr<di::Container> container;
    };

    tasks::Task<void> RunLoad(std::shared_ptr<SceneOperation::State> op, LoadSceneMode mode, ExtraBindings extra);
    tasks::Task<void> RunUnload(std::shared_ptr<SceneOperation::State> op);
    void Load(const std::string& name, LoadSceneMode mode, const ExtraBindings& extra);
    void Unload(const std::string& name);
    void UnloadNow(Loaded& entry);
    di::Container& ParentFor(const std::string& sceneName, const std::string& parentName);
    Loaded* Find(std::string_view name);

    World& _world;
    loop::MainLoop& _loop;
    const ComponentRegistry& _components;
    const InstallerRegistry& _installers;
    di::Container& _project;
    std::filesystem::path _dataRoot;
    std::vector<std::unique_ptr<Loaded>> _loaded;  // load order
    std::size_t _filesRead = 0;
    tasks::TaskScope _scope;
};

}  // namespace engine::scene
