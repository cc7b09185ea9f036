/*
 * Builds a unit from its data by finding its definition, resolving two templates, spawning the
 * view and then the model inside it, and initializing the view last. It returns null when the
 * data, the definition, a template or the view is missing.
 */
#include "game/battle/units_manager.h"

#include "engine/log/log.h"
#include "game/battle/log_texts.h"

namespace game::battle {

UnitView* UnitsManager::CreateUnit(std::shared_ptr<const model::UnitData> unitData,
                                   const combat::StatModificationList& unitStats, const engine::scene::Vec3& position,
                                   const engine::scene::Quat& rotation) {
    if (!unitData) return nullptr;
    auto it = _unitsConfig.units.find(unitData->Id());
    if (it == _unitsConfig.units.end() || !it->second) {
        engine::log::Warning(log_texts::kUnknownUnit, unitData->Id());
        return nullptr;
    }
    const std::shared_ptr<const UnitAsset>& asset = it->second;
    // Both templates are resolved before anything is spawned, so a missing model template does not
    // leave a view behind without a unit.
    const engine::scene::TemplatePtr viewTemplate = _templatePool.Resolve(_unitsConfig.unitViewTemplate);
    const engine::scene::TemplatePtr modelTemplate = _templatePool.Resolve(asset->unitModel);
    if (!viewTemplate || !modelTemplate) return nullptr;
    UnitView* view = _templatePool.Spawn<UnitView>(viewTemplate, position, rotation, false, nullptr);
    if (view == nullptr) return nullptr;
    UnitModel* model = _templatePool.Spawn<UnitModel>(modelTemplate, &view->ModelContainer());
    view->Initialize(model, asset, std::move(unitData), unitStats);
    return view;
}

}  // namespace game::battle
