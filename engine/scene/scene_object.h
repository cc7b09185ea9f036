#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/util/type_name.h"

namespace engine::scene {

class Scene;
class World;

// A named node of a scene: its transform, its components (owned, in the order they were added)
// and its active flag. Objects are made by World::CreateObject (or by instantiating a template)
// and freed by Destroy, which waits for the end of the frame, as views expect.
class SceneObject : public Tracked {
    struct Key {};

public:
    SceneObject(Key, World& world, Scene& scene, std::string name);
    ~SceneObject();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // "Root/Panel/Button": for error messages and logs.
    std::string Path() const;

    World& GetWorld() const { return _world; }
    Scene& GetScene() const { return *_scene; }
    scene::Transform& Transform() { return _transform; }
    const scene::Transform& Transform() const { return _transform; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Activating calls Awake (first time) and OnEnable on the components of every object that
    // becomes active in the hierarchy; deactivating calls OnDisable.
    void SetActive(bool active);

    // Adds a component; on an active object its Awake and OnEnable run before this returns.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    // The first component that is a T (derived types included), or null. Components waiting
    // for their end-of-frame destruction are no longer found.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T& GetOrAddComponent();
    // This object and its descendants, depth first in child order. Inactive objects are skipped
    // unless includeInactive; a skipped object's children are skipped too.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its parents.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    std::size_t ComponentCount() const { return _components.size(); }
    Component& GetComponentAt(std::size_t index) const { return *_components[index]; }

    // A new child object, at the local origin.
    SceneObject& CreateChild(std::string name);
    bool IsDestroyQueued() const { return _destroyQueued; }

    // Used by the systems that build objects from data.
    Component& AttachComponent(std::unique_ptr<Component> component, std::size_t typeId, std::uint8_t phases);
    // A suspended object acts as inactive until resumed: a tree under construction stays dormant
    // (no Awake) until its components have been injected.
    void Suspend();
    void Resume();

private:
    friend class World;
    friend class scene::Transform;
    friend class Scene;
    friend class Component;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
    // Recomputes active-in-hierarchy for this subtree and runs the hooks of what changed.
    void RefreshActive();
    void CollectActiveChanges(bool parentActive, std::vector<SceneObject*>& changed);
    void SetSceneRecursive(Scene& scene);

    World& _world;
    Scene* _scene;
    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _suspended = false;
    bool _destroyQueued = false;
    std::vector<std::unique_ptr<Component>> _components;
    scene::Transform _transform{*this};
};

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AttachComponent(std::move(component), util::TypeId<T>(), PhasesOf<T>());
    return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : _components) {
        if (c->_destroyQueued) continue;
        if (auto* t = ComponentCast<T>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components) {
        if (c->_destroyQueued) continue;
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T& SceneObject::GetOrAddComponent() {
    if (T* existing = GetComponent<T>()) return *existing;
    return AddComponent<T>();
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (const auto& c : _components) {
        if (c->_destroyQueued) continue;
        if (auto* t = ComponentCast<T>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (const auto& child : _transform._children) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const scene::Transform* t = &_transform; t; t = t->Parent()) {
        const SceneObject& o = t->GameObject();
        if (!includeInactive && !o._activeInHierarchy) continue;
        if (T* found = o.GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _owner->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _owner->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _owner->GetComponentInParent<T>(includeInactive);
}

// Frees the object (with its children) or the component at the end of the frame.
void Destroy(SceneObject& object);
void Destroy(Component& component);
// Frees at once: for teardown and tests, never from inside another object's hook.
void DestroyImmediate(SceneObject& object);
void DestroyImmediate(Component& component);

}  // namespace engine::scene
