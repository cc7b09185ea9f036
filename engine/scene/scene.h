#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"

namespace engine::di {
class Container;
}

namespace engine::scene {

class World;

// A loaded scene: its root objects (owned, in order) and the DI container its objects were
// injected from. The container belongs to whoever loaded the scene (the scene manager); the
// scene only points at it.
class Scene {
    struct Key {};

public:
    Scene(Key, World& world, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    World& GetWorld() const { return _world; }
    bool IsLoaded() const { return _loaded; }

    std::size_t RootCount() const { return _roots.size(); }
    SceneObject& GetRoot(std::size_t index) const { return *_roots[index]; }
    std::vector<SceneObject*> RootObjects() const;

    di::Container* Container() const { return _container; }
    void SetContainer(di::Container* container) { _container = container; }

    // An object by "/"-separated path starting at a root's name ("CanvasRoot/Screens").
    SceneObject* Find(std::string_view path) const;
    // Over every root in order, as SceneObject::GetComponentInChildren.
    template <class T>
    T* FindComponent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const;

private:
    friend class World;
    friend class SceneObject;
    friend class Transform;

    World& _world;
    std::string _name;
    bool _loaded = true;
    di::Container* _container = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

template <class T>
T* Scene::FindComponent(bool includeInactive) const {
    for (const auto& root : _roots) {
        if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindComponents(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& root : _roots) {
        auto part = root->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

}  // namespace engine::scene
