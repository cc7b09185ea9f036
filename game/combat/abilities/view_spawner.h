#pragma once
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

// A view taken from the shared pool. Whoever asked for the template knows its concrete kind and
// casts to it.
class IPooledView {
public:
    virtual ~IPooledView() = default;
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
