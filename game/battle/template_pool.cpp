/*
 * Hands out pooled instances of scene templates and takes them back. A spawn finds or makes the
 * template's pool in GetPool, takes an instance, places it if asked, and ends in Take, which
 * returns the wanted component or gives the instance back. The pools and their root are scene
 * objects that can go with a scene, so they are held by references that turn empty, and GetPool
 * rebuilds what is gone. View templates pass through Resolve first, which turns a name into a
 * loaded template and remembers the answer.
 */
#include "game/battle/template_pool.h"

#include <exception>

#include "engine/log/log.h"
#include "game/battle/log_texts.h"

namespace game::battle {

TemplatePool::TemplatePool(engine::scene::World& world, engine::scene::ComponentRegistry& registry,
                           engine::scene::TemplateReader* templates, engine::di::Container& container,
                           engine::scene::Scene* scene)
    : _world(world), _registry(registry), _templates(templates), _diContainer(container) {
    engine::scene::SceneObject& root =
        scene ? world.CreateObject("TemplatePool", *scene) : world.CreateObject("TemplatePool");
    _container = engine::scene::Ref<engine::scene::SceneObject>(root);
}

TemplatePool::~TemplatePool() {
    // The root may already have gone with its scene; the reference is then empty and there is
    // nothing to destroy.
    if (engine::scene::SceneObject* root = _container.Get()) engine::scene::Destroy(*root);
}

engine::scene::Transform* TemplatePool::Root() const {
    engine::scene::SceneObject* root = _container.Get();
    return root ? &root->Transform() : nullptr;
}

std::size_t TemplatePool::InstanceCount() const {
    std::size_t instances = 0;
    // A pool whose object is gone adds nothing. One pool with 3 out and 2 waiting and another with
    // 1 out give 6.
    for (const auto& [source, pool] : _pools)
        if (const MemoryPool* p = pool.Get()) instances += p->ActiveCount() + p->PooledCount();
    return instances;
}

// Pools are keyed by the template's address, not its name, so two template objects with the same
// name get separate pools. The source must not be null.
MemoryPool& TemplatePool::GetPool(const engine::scene::TemplatePtr& source) {
    auto it = _pools.find(source.get());
    if (it != _pools.end()) {
        if (MemoryPool* pool = it->second.Get()) return *pool;
        // The emplace below doesn't replace an existing key, so a dead entry left here would hide
        // the new pool from later lookups.
        _pools.erase(it);  // its object went with a scene: start again
    }
    engine::scene::Transform* root = Root();
    if (root == nullptr) {
        // The root went with its scene; a new one keeps the pools working.
        _container = engine::scene::Ref<engine::scene::SceneObject>(_world.CreateObject("TemplatePool"));
        root = Root();
    }
    engine::scene::SceneObject& object = _world.CreateObject("MemoryPool: " + source->Root().name, *root);
    auto& pool = object.AddComponent<MemoryPool>();
    pool.Setup(source, _registry, &_diContainer);
    _pools.emplace(source.get(), engine::scene::Ref<MemoryPool>(pool));
    return pool;
}

// Neither makes a pool nor drops a dead entry; a pool that went with its scene counts as missing
// and warns too.
MemoryPool* TemplatePool::TryGetPool(const engine::scene::Template& source) const {
    auto it = _pools.find(&source);
    MemoryPool* pool = it == _pools.end() ? nullptr : it->second.Get();
    if (pool == nullptr) engine::log::Warning(log_texts::kNoPoolForTemplate, source.Root().name);
    return pool;
}

MemoryPool::Instance TemplatePool::SpawnUnder(const engine::scene::TemplatePtr& source,
                                              engine::scene::Transform* parent) {
    MemoryPool::Instance instance = GetPool(source).SpawnInstance();
    if (parent != nullptr) {
        engine::scene::Transform& t = instance.object->Transform();
        t.SetParent(parent, true);
        // Set after SetParent so that the values count against the new parent and replace whatever
        // the instance carried before.
        t.SetLocalPosition(engine::scene::Vec3::Zero());
        t.SetLocalRotation(engine::scene::Quat::Identity());
        t.SetLocalScale(engine::scene::Vec3::One());
    }
    return instance;
}

MemoryPool::Instance TemplatePool::SpawnPlaced(const engine::scene::TemplatePtr& source,
                                               const engine::scene::Vec3& position,
                                               const engine::scene::Quat& rotation,
                                               const engine::scene::Vec3* scale, bool isLocal,
                                               engine::scene::Transform* parent) {
    MemoryPool::Instance instance = SpawnUnder(source, parent);
    engine::scene::Transform& t = instance.object->Transform();
    // Under an unrotated, unscaled parent at x = 10, a position of x = 2 ends at world x = 12 when
    // local, and at world x = 2 (local -8) otherwise.
    if (isLocal) {
        t.SetLocalPosition(position);
        t.SetLocalRotation(rotation);
    } else {
        t.SetPositionAndRotation(position, rotation);
    }
    // Comes last to override the scale of one that SpawnUnder sets under a parent. With neither
    // scale nor parent, the instance keeps the scale it came with.
    if (scale != nullptr) t.SetLocalScale(*scale);
    return instance;
}

void TemplatePool::GiveBack(const MemoryPool::Instance& instance, std::string_view wanted) {
    engine::log::Error(log_texts::kTemplateWithoutComponent, instance.object->Name(), wanted);
    instance.poolable->Despawn();
}

void TemplatePool::Despawn(engine::scene::SceneObject& instance) {
    // An object without a poolable component is left as it is.
    if (auto* poolable = instance.GetComponent<combat::IPoolable>()) poolable->Despawn();
}

void TemplatePool::InitPool(const engine::scene::TemplatePtr& source, std::size_t initialItemsCount) {
    MemoryPool& pool = GetPool(source);
    std::vector<combat::IPoolable*> made;
    made.reserve(initialItemsCount);
    for (std::size_t i = 0; i < initialItemsCount; ++i) {
        MemoryPool::Instance instance =
            SpawnPlaced(source, engine::scene::Vec3::Zero(), engine::scene::Quat::Identity(), nullptr, false, nullptr);
        made.push_back(instance.poolable);
    }
    // Given back after all were taken, so that n new instances are made.
    for (combat::IPoolable* p : made) pool.Despawn(*p);
}

void TemplatePool::DespawnPool(const engine::scene::Template& source) {
    auto it = _pools.find(&source);
    if (it == _pools.end()) return;
    if (MemoryPool* pool = it->second.Get()) pool->DespawnAll();
}

engine::scene::TemplatePtr TemplatePool::Resolve(const combat::ViewTemplate& viewTemplate) {
    if (viewTemplate.Empty()) return nullptr;
    auto it = _resolved.find(viewTemplate.name);
    if (it != _resolved.end()) return it->second;
    engine::scene::TemplatePtr found;
    if (_templates == nullptr) {
        engine::log::Error(log_texts::kTemplateNotSpawnable, viewTemplate.name, "no template reader");
    } else {
        try {
            found = _templates->Load("templates/" + viewTemplate.name + ".json");
        } catch (const std::exception& e) {
            engine::log::Error(log_texts::kTemplateNotSpawnable, viewTemplate.name, e.what());
        }
    }
    // Failures are stored too, as null, so an unreadable name is neither loaded nor logged again
    // while this object lives.
    _resolved.emplace(viewTemplate.name, found);
    return found;
}

combat::IPooledView* TemplatePool::Spawn(const combat::ViewTemplate& viewTemplate, const combat::Vec3& position,
                                         const combat::Quat& rotation) {
    engine::scene::TemplatePtr source = Resolve(viewTemplate);
    if (!source) return nullptr;
    return Take<combat::IPooledView>(SpawnPlaced(source, position, rotation, nullptr, false, nullptr));
}

combat::IPooledView* TemplatePool::Spawn(const combat::ViewTemplate& viewTemplate) {
    engine::scene::TemplatePtr source = Resolve(viewTemplate);
    if (!source) return nullptr;
    // Nothing is placed here: the instance keeps the transform it has when the pool hands it over.
    return Take<combat::IPooledView>(GetPool(source).SpawnInstance());
}

}  // namespace game::battle
