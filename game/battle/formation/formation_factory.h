#pragma once
#include <memory>

#include "engine/di/inject.h"
#include "engine/scene/math.h"
#include "game/battle/formation/formation.h"
#include "game/battle/formation/formation_config.h"

namespace engine::di {
class Container;
}

namespace game::battle {

// Makes a formation from its template, through the container so that a formation needing
// services receives them like any other made object.
class IFormationFactory {
public:
    virtual ~IFormationFactory() = default;
    virtual std::shared_ptr<Formation> Create(const FormationTemplate& formation, const engine::scene::Vec3& position,
                                              const engine::scene::Quat& rotation) = 0;
};

class FormationFactory final : public IFormationFactory {
public:
    using Inject = engine::di::Inject<engine::di::Container&>;
    using Interfaces = engine::di::Interfaces<IFormationFactory>;

    explicit FormationFactory(engine::di::Container& container) : _container(container) {}

    std::shared_ptr<Formation> Create(const FormationTemplate& formation, const engine::scene::Vec3& position,
                                      const engine::scene::Quat& rotation) override;

private:
    engine::di::Container& _container;
};

}  // namespace game::battle
