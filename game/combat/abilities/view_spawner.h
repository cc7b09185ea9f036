#pragma once
#include <functional>
#include <string>

#include "game/combat/math_types.h"

namespace game::combat {

// A reference to a view template (a visual effect, a projectile) by its asset name. Empty means
// "no view": a stage may have no visual effect.
struct ViewTemplate {
    std::string name;
    bool Empty() const { return name.empty(); }
    bool operator==(const ViewTemplate&) const = default;
};

class IMemoryPool;

// Anything a pool hands out. The pool calls OnSpawned as it hands the instance out and
// OnDespawned once it is back; Despawn is how the instance's owner gives it back. Combat's own
// views (effects, projectiles) implement it, so the interface lives here, below the pools.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnSpawned(IMemoryPool& memoryPool) = 0;
    virtual void OnDespawned() = 0;
    virtual void Despawn() = 0;
};

// A pool of the instances of one template. Spawning is generic over the instance's component,
// so it lives on the concrete pool; giving back is not.
class IMemoryPool {
public:
    virtual ~IMemoryPool() = default;
    // An instance that is not out of this pool (given back twice, or never taken) is ignored.
    virtual void Despawn(IPoolable& poolable) = 0;
    virtual void DespawnAll() = 0;
    virtual void Clear() = 0;
};

// The flight of a projectile: from, to, and what to do on arrival.
struct ProjectileData {
    Vec3 InitPosition{};
    Vec3 FinalPosition{};
    std::function<void()> ReleaseCallback;
};

// A projectile's designer-set flight (template, duration, curves, arrival effect); defined with
// the range attack kinds.
struct ProjectileParams;

// A view taken from the shared pool, with everything an attack kind asks of the views it spawns,
// so that no caller casts: effects are played, projectiles are given their flight and shot.
// A view of another kind ignores what it cannot do; a view that cannot fly delivers its
// projectile's arrival at once, so the ability that shot it still completes.
class IPooledView : public IPoolable {
public:
    virtual void Play() {}
    virtual void Stop() {}
    virtual void SetParams(const ProjectileParams& /*params*/) {}
    virtual void Shoot(const ProjectileData& data) {
        if (data.ReleaseCallback) data.ReleaseCallback();
    }
};

// The shared pool of views as combat sees it. The unit layer's template pool implements it.
class IViewSpawner {
public:
    virtual ~IViewSpawner() = default;
    // Null when the template cannot be spawned.
    virtual IPooledView* Spawn(const ViewTemplate& viewTemplate, const Vec3& position, const Quat& rotation) = 0;
    virtual IPooledView* Spawn(const ViewTemplate& viewTemplate) = 0;
};

}  // namespace game::combat
