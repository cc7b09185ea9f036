/*
 * Runs scene loads and unloads as tasks that wait a frame, do the work in one go and leave the
 * outcome in a state shared with the caller's SceneOperation. A load parses and checks the file,
 * creates the scene and its container, then builds, binds, injects, starts and wakes the objects
 * in that order. _loaded owns the containers in load order, so a parent container stands before
 * those that hang under it, and unloading relies on that.
 */
#include "engine/scene/scene_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/di/container.h"
#include "engine/log/log.h"
#include "engine/loop/main_loop.h"
#include "engine/scene/log_texts.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/scene_definition.h"
#include "engine/scene/template_reader.h"

namespace engine::scene {

SceneManager::SceneManager(World& world, loop::MainLoop& loop, const ComponentRegistry& components,
                           const InstallerRegistry& installers, di::Container& projectContainer,
                           std::filesystem::path dataRoot)
    : _world(world),
      _loop(loop),
      _components(components),
      _installers(installers),
      _project(projectContainer),
      _dataRoot(std::move(dataRoot)) {}

SceneManager::~SceneManager() {
    // Pending loads and unloads are cancelled before the scenes go, so that none of them resumes
    // on a manager that is being torn down.
    _scope.CancelAll();
    while (!_loaded.empty()) UnloadNow(*_loaded.back());
}

SceneOperation SceneManager::LoadSceneAsync(std::string name, LoadSceneMode mode, ExtraBindings extraBindings) {
    // The state is shared by the running task and the returned handle, so either may be dropped
    // first.
    auto op = std::make_shared<SceneOperation::State>();
    op->sceneName = std::move(name);
    _scope.Run(RunLoad(op, mode, std::move(extraBindings)));
    return SceneOperation(op);
}

SceneOperation SceneManager::UnloadSceneAsync(std::string name) {
    auto op = std::make_shared<SceneOperation::State>();
    op->sceneName = std::move(name);
    _scope.Run(RunUnload(op));
    return SceneOperation(op);
}

// The parameters are copies owned by the frame: the caller's may be gone a frame later.
tasks::Task<void> SceneManager::RunLoad(std::shared_ptr<SceneOperation::State> op, LoadSceneMode mode,
                                        ExtraBindings extra) {
    // The caller gets its handle before any work starts, so a failure reaches it through op->error
    // and not as an exception from LoadSceneAsync.
    co_await _loop.Tasks().NextFrame();
    try {
        Load(op->sceneName, mode, extra);
    } catch (const std::exception& e) {
        log::Error(log_texts::kLoadingSceneFailed, op->sceneName, e.what());
        op->error = std::current_exception();
    }
    // Set on success and on a caught failure alike, and after error, so whoever sees done can
    // already read the error.
    op->done = true;
}

tasks::Task<void> SceneManager::RunUnload(std::shared_ptr<SceneOperation::State> op) {
    co_await _loop.Tasks().NextFrame();
    try {
        Unload(op->sceneName);
    } catch (const std::exception& e) {
        log::Error(log_texts::kUnloadingSceneFailed, op->sceneName, e.what());
        op->error = std::current_exception();
    }
    op->done = true;
}

SceneManager::Loaded* SceneManager::Find(std::string_view name) {
    for (auto& l : _loaded) {
        if (l->scene->Name() == name) return l.get();
    }
    return nullptr;
}

di::Container* SceneManager::ContainerOf(std::string_view sceneName) const {
    for (const auto& l : _loaded) {
        if (l->scene->Name() == sceneName) return l->container.get();
    }
    return nullptr;
}

di::Container& SceneManager::ParentFor(const std::string& sceneName, const std::string& parentName) {
    // "project" is an alias that works whatever the project container is called. It is tested
    // before the loaded scenes, so a scene of that name can never be picked as a parent.
    if (parentName == "project" || parentName == _project.Name()) return _project;
    if (Loaded* parent = Find(parentName)) return *parent->container;
    throw data::DataError(fmt::format("scenes/{}.json", sceneName), "/parentContainer",
                          fmt::format("parent container \"{}\" is neither \"project\" nor a loaded scene", parentName));
}

void SceneManager::Load(const std::string& name, LoadSceneMode mode, const ExtraBindings& extra) {
    // The name becomes part of a file path, so "a/b", "..", ".x" and the empty name are refused
    // before anything is read.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.starts_with(".")) {
        throw std::invalid_argument("\"" + name + "\" is not a scene name");
    }
    const std::string source = "scenes/" + name + ".json";
    TemplateReader templates(_dataRoot, _components);
    // Counted before the read, so a file that is missing or malformed counts too.
    ++_filesRead;
    SceneDefinition def =
        ParseSceneDefinition(data::Document::Load(_dataRoot / source, source), name, _components, templates.Resolver());
    // Only presence is checked here; the installers run later in the order the file lists them.
    for (const std::string& required : _installers.RequiredFor(name)) {
        if (std::find(def.installers.begin(), def.installers.end(), required) == def.installers.end())
            throw data::DataError(source, "/installers", fmt::format("the scene must name the installer \"{}\"", required));
    }

    // The file has been parsed and its parent is checked before the old scenes go, so an error up
    // to here leaves them running. Single mode may reload a scene by its own name, since the old
    // one is unloaded first; additive mode refuses the duplicate.
    if (mode == LoadSceneMode::Single) {
        if (def.parentContainer != "project" && def.parentContainer != _project.Name()) {
            throw data::DataError(source, "/parentContainer",
                                  fmt::format("a scene loaded alone cannot hang under the container \"{}\"",
                                              def.parentContainer));
        }
        while (!_loaded.empty()) UnloadNow(*_loaded.back());
    } else if (Find(name)) {
        throw std::logic_error(fmt::format("scene \"{}\" is already loaded", name));
    }
    di::Container& parent = ParentFor(name, def.parentContainer);

    Scene& scene = _world.CreateScene(name);
    if (mode == LoadSceneMode::Single) {
        // Objects that services create while the scene starts belong to it, not to a leftover.
        _world.SetActiveScene(scene);
        // Closes the scenes in the world that this manager did not load: they are not in _loaded,
        // so the unloading above passed them by.
        for (Scene* other : _world.Scenes()) {
            if (other != &scene) _world.CloseScene(*other);
        }
    }
    auto entry = std::make_unique<Loaded>(Loaded{&scene, std::make_unique<di::Container>(parent, name)});
    di::Container& container = *entry->container;
    scene.SetContainer(&container);
    try {
        // Runs before the installers, which therefore find the caller's bindings already in the
        // container.
        if (extra) extra(container);

        // Declared inside the try, so a throw destroys the builder, and aborts an unfinished
        // build, before the catch block disposes the container and closes the scene.
        ObjectBuilder builder(_world, _components);
        builder.ResolvePathsFromScene(scene);
        // Every root is built before ApplyFields, so a field in the first object can name a path
        // inside the last one.
        for (const TemplateNode& node : def.objects) builder.Build(node, nullptr, scene);
        builder.ApplyFields();

        for (const std::string& installerName : def.installers) {
            const InstallerRegistry::Installer* installer = _installers.Find(installerName);
            if (!installer) throw data::DataError(source, "", fmt::format("unknown installer \"{}\"", installerName));
            (*installer)(container, scene);
        }
        // The true is needed: the whole tree is still suspended and counts as inactive, so a
        // search without it would find no installer.
        for (InstallerComponent* installer : scene.FindComponents<InstallerComponent>(true)) {
            installer->InstallBindings(container);
        }
        // Injection waits until all installers have added their bindings, and comes before Start
        // and Resume so that Awake sees injected components.
        builder.Inject(container);
        container.Start();
        container.ConnectTicks(_loop);

        // Entered before Resume so that an Awake can already look up this scene's container. The
        // move leaves entry null, but the container reference stays valid because the Loaded
        // object itself does not move.
        _loaded.push_back(std::move(entry));
        builder.Resume();
    } catch (...) {
        // If Resume threw, the entry is already in _loaded and is taken back; after an earlier
        // throw, entry still owns it. Either way the container lives through Dispose and
        // CloseScene and is freed as the exception leaves.
        if (!_loaded.empty() && _loaded.back()->scene == &scene) {
            entry = std::move(_loaded.back());
            _loaded.pop_back();
        }
        container.Dispose();
        _world.CloseScene(scene);
        throw;
    }
}

void SceneManager::Unload(const std::string& name) {
    Loaded* entry = Find(name);
    if (!entry) throw std::logic_error(fmt::format("scene \"{}\" is not loaded", name));
    UnloadNow(*entry);
}

void SceneManager::UnloadNow(Loaded& entry) {
    // A scene whose container resolves from this one cannot outlive it.
    for (std::size_t i = _loaded.size(); i-- > 0;) {
        // Counting down by index survives the erasing done by the recursive call: a dependent is
        // loaded after its parent, so only positions from i upwards disappear. With A, B under A
        // and C under B, unloading A skips C, reaches B, and B's own call takes C first: the order
        // is C, B, A.
        Loaded& other = *_loaded[i];
        if (&other != &entry && other.container->Parent() == entry.container.get()) {
            log::Warning(log_texts::kUnloadingDependentScene, other.scene->Name(), entry.scene->Name());
            UnloadNow(other);
        }
    }
    // Searched only now, since unloading dependents may have changed the vector.
    auto it = std::find_if(_loaded.begin(), _loaded.end(), [&](const auto& l) { return l.get() == &entry; });
    // Taken out of the list before teardown, so lookups made while services are disposed no longer
    // find this scene. The entry reference stays valid through owned.
    std::unique_ptr<Loaded> owned = std::move(*it);
    _loaded.erase(it);
    // Services are disposed while the views that use them still exist; then the views go, and
    // only then is anything freed.
    owned->container->Dispose();
    _world.CloseScene(*owned->scene);
    owned->container.reset();
}

}  // namespace engine::scene
