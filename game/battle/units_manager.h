#pragma once
#include <memory>

#include "engine/di/inject.h"
#include "engine/scene/math.h"
#include "game/battle/template_pool.h"
#include "game/battle/unit_view.h"
#include "game/battle/units_config.h"
#include "game/model/unit_data.h"

namespace game::battle {

// Makes units: a pooled view from the one unit view template, a pooled model of the
// character's own, then the view's Initialize.
class UnitsManager {
public:
    using Inject = engine::di::Inject<const UnitsConfig&, TemplatePool&>;
    UnitsManager(const UnitsConfig& unitsConfig, TemplatePool& templatePool)
        : _unitsConfig(unitsConfig), _templatePool(templatePool) {}

    // Null (with a warning) for an id without a definition or whose templates cannot be read.
    UnitView* CreateUnit(std::shared_ptr<const model::UnitData> unitData, const combat::StatModificationList& unitStats,
                         const engine::scene::Vec3& position, const engine::scene::Quat& rotation);

private:
    const UnitsConfig& _unitsConfig;
    TemplatePool& _templatePool;
};

}  // namespace game::battle
