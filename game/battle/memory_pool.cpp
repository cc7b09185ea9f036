/*
 * Reuses scene objects made from one template. Each instance is a slot pairing a poolable with a
 * reference to its object, and moves between the active and the pooled list as it is spawned and
 * despawned. Objects can be destroyed from outside at either stage, so a slot's object is tested
 * before use and dead slots are dropped. Setup must come before the first spawn.
 */
#include "game/battle/memory_pool.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/scene/object_builder.h"
#include "game/battle/log_texts.h"

namespace game::battle {

void MemoryPool::Setup(engine::scene::TemplatePtr source, const engine::scene::ComponentRegistry& registry,
                       engine::di::Container* container) {
    _source = std::move(source);
    // Only the address is kept, so the registry must outlive the pool's use of it.
    _registry = &registry;
    _container = container;
}

void MemoryPool::LogDropped() const {
    engine::log::Warning(log_texts::kDestroyedPooledInstance, _source ? _source->Root().name : std::string());
}

MemoryPool::Slot MemoryPool::Create() {
    engine::scene::SceneObject& root =
        engine::scene::Instantiate(GetWorld(), *_registry, *_source, &Transform(), _container);
    ++_created;
    combat::IPoolable* poolable = root.GetComponent<combat::IPoolable>();
    if (poolable == nullptr) {
        // Taken before the wrapper is added: on a root without components this stays null instead
        // of finding the wrapper itself.
        engine::scene::Component* first = root.ComponentCount() > 0 ? &root.GetComponentAt(0) : nullptr;
        auto& wrapper = root.AddComponent<PoolableObject>();
        wrapper.Component = first;
        poolable = &wrapper;
    }
    return Slot{poolable, engine::scene::Ref<engine::scene::SceneObject>(root)};
}

MemoryPool::Instance MemoryPool::SpawnInstance() {
    Slot slot{nullptr, {}};
    // Last returned, first reused. With A, B and C pooled and C destroyed meanwhile, C is logged
    // and dropped, B is spawned and A stays.
    while (!_pooledObjects.empty()) {
        Slot top = _pooledObjects.back();
        _pooledObjects.pop_back();
        if (top.object && !top.object->IsDestroyQueued()) {
            slot = top;
            break;
        }
        LogDropped();
    }
    if (!slot.object) slot = Create();
    // Listed as active before OnSpawned, so a despawn made from that callback finds the slot.
    _activeObjects.push_back(slot);
    engine::scene::SceneObject* object = slot.object.Get();
    object->SetActive(true);
    slot.poolable->OnSpawned(*this);
    return Instance{object, slot.poolable};
}

void MemoryPool::Despawn(combat::IPoolable& poolable) {
    auto it = std::find_if(_activeObjects.begin(), _activeObjects.end(),
                           [&](const Slot& s) { return s.poolable == &poolable; });
    // A poolable that is not active here is ignored, which makes a second despawn harmless to the
    // lists.
    if (it == _activeObjects.end()) return;
    // Copied because erasing the entry invalidates the iterator.
    const Slot slot = *it;
    _activeObjects.erase(it);
    engine::scene::SceneObject* object = slot.object.Get();
    if (object == nullptr || object->IsDestroyQueued()) {
        LogDropped();
        return;
    }
    object->SetActive(false);
    object->Transform().SetParent(&Transform(), true);
    _pooledObjects.push_back(slot);
    // Called last, when the slot is already pooled, so a spawn made from this callback can take
    // the same instance again.
    slot.poolable->OnDespawned();
}

void MemoryPool::DespawnAll() {
    // Despawn erases from the active list, so the loop walks a copy. Instances spawned by
    // callbacks meanwhile are not in it and stay active.
    const std::vector<Slot> snapshot = _activeObjects;
    for (const Slot& s : snapshot) {
        if (s.object) {
            Despawn(*s.poolable);
        } else {
            // Dropped without touching the poolable: it went with its object.
            auto it = std::find_if(_activeObjects.begin(), _activeObjects.end(),
                                   [&](const Slot& a) { return a.poolable == s.poolable; });
            if (it != _activeObjects.end()) _activeObjects.erase(it);
            LogDropped();
        }
    }
}

void MemoryPool::Clear() {
    const std::vector<Slot> snapshot = _activeObjects;
    for (const Slot& s : snapshot) {
        // Goes through the poolable's own Despawn, unlike DespawnAll, which calls the pool's.
        if (s.object) s.poolable->Despawn();
    }
    // Whatever did not come back through its own Despawn is forgotten with the rest.
    _activeObjects.clear();
    while (!_pooledObjects.empty()) {
        Slot s = _pooledObjects.back();
        _pooledObjects.pop_back();
        // The reference gives null for an object that is already gone, and that slot is simply
        // skipped.
        if (engine::scene::SceneObject* object = s.object.Get()) engine::scene::Destroy(*object);
    }
}

}  // namespace game::battle
