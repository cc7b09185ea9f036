#pragma once
#include <cstddef>
#include <vector>

#include "engine/di/container.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/battle/poolable_object.h"
#include "game/combat/abilities/view_spawner.h"

namespace game::battle {

// The instances of one template, on its own scene object. Given-back instances wait inactive
// under the pool's transform and are reused last-in first-out; a new one is made (and injected
// from the pool's container) only when none waits.
//
//   Spawn    pop a waiting instance (or make one), activate it, OnSpawned(this pool)
//   Despawn  deactivate, back under the pool (world placement kept), push, OnDespawned
//
// An instance destroyed by someone else is dropped, wherever it is; giving back an instance
// that is not out of this pool (twice, or never taken) is ignored.
class MemoryPool final : public engine::scene::Component, public combat::IMemoryPool {
public:
    struct Instance {
        engine::scene::SceneObject* object = nullptr;
        combat::IPoolable* poolable = nullptr;
    };

    // Before the first Spawn. `container` (may be null) injects new instances.
    void Setup(engine::scene::TemplatePtr source, const engine::scene::ComponentRegistry& registry,
               engine::di::Container* container);
    const engine::scene::TemplatePtr& Source() const { return _source; }

    Instance SpawnInstance();
    // The spawned instance's T: the poolable itself when it is a T, else the component a
    // PoolableObject stands for, else the root's first T. Null when the instance has none.
    template <class T>
    T* Spawn() {
        return Find<T>(SpawnInstance());
    }
    template <class T>
    static T* Find(const Instance& instance);

    void Despawn(combat::IPoolable& poolable) override;
    void DespawnAll() override;
    void Clear() override;

    std::size_t ActiveCount() const { return _activeObjects.size(); }
    std::size_t PooledCount() const { return _pooledObjects.size(); }
    // Instances made by this pool, for tests and benchmarks.
    std::size_t CreatedCount() const { return _created; }

private:
    struct Slot {
        combat::IPoolable* poolable;
        engine::scene::Ref<engine::scene::SceneObject> object;
    };
    Slot Create();
    void LogDropped() const;

    engine::scene::TemplatePtr _source;
    const engine::scene::ComponentRegistry* _registry = nullptr;
    engine::di::Container* _container = nullptr;
    std::vector<Slot> _activeObjects;
    std::vector<Slot> _pooledObjects;  // a stack: the back is the last given back
    std::size_t _created = 0;
};

template <class T>
T* MemoryPool::Find(const Instance& instance) {
    if (instance.object == nullptr) return nullptr;
    if (auto* self = dynamic_cast<T*>(instance.poolable)) return self;
    if (auto* wrapper = dynamic_cast<PoolableObject*>(instance.poolable); wrapper && wrapper->Component) {
        if (auto* c = engine::scene::ComponentCast<T>(wrapper->Component)) return c;
    }
    return instance.object->GetComponent<T>();
}

}  // namespace game::battle
