#pragma once
#include "game/combat/abilities/view_spawner.h"

namespace game::economy {

// The pool hooks every pooled economy view shares: it remembers its pool while spawned and goes
// back to it on Despawn (the pool then calls OnDespawned). A Despawn while not out of a pool does
// nothing.
class PooledView : public combat::IPoolable {
public:
    void OnSpawned(combat::IMemoryPool& memoryPool) override { _pool = &memoryPool; }
    void OnDespawned() override { _pool = nullptr; }
    void Despawn() override {
        if (_pool) _pool->Despawn(*this);
    }
    bool IsSpawned() const { return _pool != nullptr; }

private:
    combat::IMemoryPool* _pool = nullptr;
};

}  // namespace game::economy
