#pragma once
#include "engine/scene/component.h"
#include "game/combat/abilities/view_spawner.h"

namespace game::battle {

// Stands in, on an instance's root, for a template whose components are not poolable
// themselves: it keeps the pool and gives the instance back. As a pooled view it does nothing
// but deliver a shot at once (see IPooledView).
class PoolableObject final : public engine::scene::Component, public combat::IPooledView {
public:
    // The component it stands for: the root's first other component, or null.
    engine::scene::Component* Component = nullptr;

    void OnSpawned(combat::IMemoryPool& memoryPool) override { _pool = &memoryPool; }
    void OnDespawned() override { _pool = nullptr; }
    // Ignored while not out of a pool.
    void Despawn() override {
        if (_pool != nullptr) _pool->Despawn(*this);
    }
    combat::IMemoryPool* Pool() const { return _pool; }

private:
    combat::IMemoryPool* _pool = nullptr;
};

}  // namespace game::battle
