#pragma once

namespace game::economy {

class PooledView;

// Where a pooled view goes back to.
class IViewPool {
public:
    virtual ~IViewPool() = default;
    virtual void Despawn(PooledView& view) = 0;
};

// The pool hooks every pooled economy view shares: it remembers its pool while spawned and goes
// back to it on Despawn. A second Despawn, or one of a view never spawned, does nothing.
class PooledView {
public:
    virtual ~PooledView() = default;

    virtual void OnSpawned(IViewPool& pool) { _pool = &pool; }
    virtual void OnDespawned() { _pool = nullptr; }
    void Despawn() {
        if (IViewPool* pool = _pool) {
            OnDespawned();
            pool->Despawn(*this);
        }
    }
    bool IsSpawned() const { return _pool != nullptr; }

private:
    IViewPool* _pool = nullptr;
};

}  // namespace game::economy
