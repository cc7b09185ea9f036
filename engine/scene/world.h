#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/signals/connection.h"

namespace engine::loop {
class MainLoop;
}

namespace engine::scene {

// Every live scene object of the run: the loaded scenes, the scene of objects kept across loads,
// the per-phase lists of components that want per-frame calls, and the end-of-frame destruction.
//
// Per frame (when connected to the main loop):
//   fixed steps: pending Starts, FixedUpdate   update: pending Starts, Update
//   late update: pending Starts, LateUpdate    end of frame: queued destructions
// so Start always comes before a component's first per-frame call.
// A component enabled during a pass gets its first call in the next pass; one disabled or
// destroyed during a pass is skipped from then on.
class World {
public:
    // Starts with one empty scene, "Untitled", as the active scene (until a scene load replaces it).
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void Connect(loop::MainLoop& loop);

    // A new active root object of the active scene.
    SceneObject& CreateObject(std::string name);
    SceneObject& CreateObject(std::string name, Scene& scene);
    SceneObject& CreateObject(std::string name, Transform& parent);

    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);
    // Runs the queued destructions now (the loop does it at the end of every frame).
    void FlushDestroyed();

    void RunFixedUpdate(float dt);
    void RunUpdate(float dt);
    void RunLateUpdate(float dt);

    // --- scenes ---
    Scene& CreateScene(std::string name);
    // Destroys every object of the scene (OnDisable, OnDestroy) and forgets the scene.
    void CloseScene(Scene& scene);
    Scene* FindScene(std::string_view name) const;
    // Loaded scenes in the order they were made; the persistent scene is not among them.
    std::vector<Scene*> Scenes() const;
    Scene& ActiveScene() const { return *_active; }
    void SetActiveScene(Scene& scene);
    // Objects that survive scene loads live here.
    Scene& PersistentScene() const { return *_persistent; }
    // Moves a root object into the persistent scene (a child's root is moved with it).
    void DontDestroyOnLoad(SceneObject& object);
    // Moves a root object into another scene; throws std::invalid_argument for a child object.
    void MoveToScene(SceneObject& object, Scene& scene);

    // How many components each phase calls (for tests and profiling).
    std::size_t UpdateListSize() const { return _lists[1].items.size() - _lists[1].dead; }
    std::size_t FixedUpdateListSize() const { return _lists[0].items.size() - _lists[0].dead; }
    std::size_t LateUpdateListSize() const { return _lists[2].items.size() - _lists[2].dead; }
    // Scene objects alive in every scene, active or not (a long run's leak shows here first).
    std::size_t ObjectCount() const { return _objectCount; }

private:
    friend class SceneObject;
    friend class Component;

    struct PhaseList {
        std::vector<Component*> items;
        std::size_t dead = 0;
        int depth = 0;
    };

    // Called as a component becomes live or stops being live.
    void Register(Component& component);
    void Unregister(Component& component);
    void RunPhase(int list, float dt, void (Component::*hook)(float), const char* hookName);
    void Compact(int list);
    void RunPendingStarts();
    void DestroyTree(SceneObject& object);
    void FreeObject(SceneObject& object);

    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _persistentOwner;
    Scene* _persistent = nullptr;
    Scene* _active = nullptr;
    bool _tearingDown = false;
    std::size_t _objectCount = 0;  // kept by SceneObject's constructor and destructor
    PhaseList _lists[3];  // fixed update, update, late update
    std::vector<Component*> _pendingStarts;
    std::vector<Ref<SceneObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    signals::Connection _fixed, _update, _late, _endOfFrame;
};

}  // namespace engine::scene
