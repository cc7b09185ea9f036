#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"
#include "engine/util/type_name.h"
#include "game/battle/memory_pool.h"
#include "game/combat/abilities/view_spawner.h"

namespace game::battle {

// One pool per template, all under one root scene object made with the template pool. The
// first use of a template makes its pool ("MemoryPool: <template name>"). Combat reaches it as
// its view spawner, naming templates by reference: a ViewTemplate "vfx/hit" is the template file
// "templates/vfx/hit.json" of the data folder.
class TemplatePool final : public combat::IViewSpawner {
public:
    using Inject = engine::di::Inject<engine::scene::World&, engine::scene::ComponentRegistry&,
                                      engine::scene::TemplateReader*, engine::di::Container&>;
    using Interfaces = engine::di::Interfaces<combat::IViewSpawner>;

    // `templates` (may be null) resolves view template names; `container` injects instances;
    // the root goes into `scene` (null: the active scene).
    TemplatePool(engine::scene::World& world, engine::scene::ComponentRegistry& registry,
                 engine::scene::TemplateReader* templates, engine::di::Container& container,
                 engine::scene::Scene* scene = nullptr);
    ~TemplatePool() override;
    TemplatePool(const TemplatePool&) = delete;
    TemplatePool& operator=(const TemplatePool&) = delete;

    // Each form returns null, and gives the instance straight back, when it has no T.
    template <class T>
    T* Spawn(const engine::scene::TemplatePtr& source) {
        return Take<T>(GetPool(source).SpawnInstance());
    }
    // Under parent (when given) at local position zero, identity rotation, scale one.
    template <class T>
    T* Spawn(const engine::scene::TemplatePtr& source, engine::scene::Transform* parent) {
        return Take<T>(SpawnUnder(source, parent));
    }
    // Then placed: local values when isLocal, world values otherwise.
    template <class T>
    T* Spawn(const engine::scene::TemplatePtr& source, const engine::scene::Vec3& position,
             const engine::scene::Quat& rotation, bool isLocal, engine::scene::Transform* parent) {
        return Take<T>(SpawnPlaced(source, position, rotation, nullptr, isLocal, parent));
    }
    template <class T>
    T* Spawn(const engine::scene::TemplatePtr& source, const engine::scene::Vec3& position,
             const engine::scene::Quat& rotation, const engine::scene::Vec3& scale, bool isLocal,
             engine::scene::Transform* parent) {
        return Take<T>(SpawnPlaced(source, position, rotation, &scale, isLocal, parent));
    }

    // Gives the instance back through its own poolable component's Despawn().
    void Despawn(engine::scene::SceneObject& instance);
    void Despawn(combat::IPoolable& instance) { instance.Despawn(); }

    MemoryPool& GetPool(const engine::scene::TemplatePtr& source);
    // Null, with a warning naming the template, when it has no pool yet.
    MemoryPool* TryGetPool(const engine::scene::Template& source) const;
    // Pre-fills the pool with n instances.
    void InitPool(const engine::scene::TemplatePtr& source, std::size_t initialItemsCount);
    void DespawnPool(const engine::scene::Template& source);

    // The template a view template names; null (with an error in the log, once per name) when
    // it cannot be read.
    engine::scene::TemplatePtr Resolve(const combat::ViewTemplate& viewTemplate);

    // IViewSpawner
    combat::IPooledView* Spawn(const combat::ViewTemplate& viewTemplate, const combat::Vec3& position,
                               const combat::Quat& rotation) override;
    combat::IPooledView* Spawn(const combat::ViewTemplate& viewTemplate) override;

    engine::scene::Transform* Root() const;
    std::size_t PoolCount() const { return _pools.size(); }
    // Instances of every pool, out or waiting: what reuse should keep from growing.
    std::size_t InstanceCount() const;

private:
    template <class T>
    T* Take(const MemoryPool::Instance& instance) {
        T* found = MemoryPool::Find<T>(instance);
        if (found == nullptr && instance.poolable != nullptr) GiveBack(instance, engine::util::ShortTypeName<T>());
        return found;
    }
    void GiveBack(const MemoryPool::Instance& instance, std::string_view wanted);
    MemoryPool::Instance SpawnUnder(const engine::scene::TemplatePtr& source, engine::scene::Transform* parent);
    MemoryPool::Instance SpawnPlaced(const engine::scene::TemplatePtr& source, const engine::scene::Vec3& position,
                                     const engine::scene::Quat& rotation, const engine::scene::Vec3* scale,
                                     bool isLocal, engine::scene::Transform* parent);

    engine::scene::World& _world;
    engine::scene::ComponentRegistry& _registry;
    engine::scene::TemplateReader* _templates;
    engine::di::Container& _diContainer;
    engine::scene::Ref<engine::scene::SceneObject> _container;
    std::map<const engine::scene::Template*, engine::scene::Ref<MemoryPool>> _pools;
    std::map<std::string, engine::scene::TemplatePtr, std::less<>> _resolved;  // null: unreadable
};

}  // namespace game::battle
