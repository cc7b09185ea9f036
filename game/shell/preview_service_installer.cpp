#include "game/shell/preview_service_installer.h"

#include "engine/log/log.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"
#include "engine/signals/signal_bus.h"
#include "game/battle/formation/formation_config.h"
#include "game/battle/template_pool.h"
#include "game/battle/units_config.h"
#include "game/economy/roster/player_team_service.h"
#include "game/ui/preview/log_texts.h"
#include "game/ui/preview/preview_service.h"

namespace game::shell {

namespace {

// The points of the zone's formation; the default formation stands in for an unknown id.
std::vector<engine::scene::Vec3> FormationPoints(const battle::FormationConfig& formations, const std::string& id) {
    const battle::FormationTemplate* formation = id.empty() ? nullptr : formations.GetFormation(id);
    if (formation == nullptr) {
        if (!id.empty()) engine::log::Warning(ui::preview::log_texts::kFormationMissing, id);
        formation = &formations._defaultFormation;
    }
    return formation->formationPoints;
}

std::vector<ui::PreviewModelSource> ModelSources(const battle::UnitsConfig& units, battle::TemplatePool& templates) {
    std::vector<ui::PreviewModelSource> sources;
    for (const auto& [id, asset] : units.units) {
        if (!asset || asset->unitModel.Empty()) continue;
        if (auto source = templates.Resolve(asset->unitModel)) sources.push_back({id, std::move(source)});
    }
    return sources;
}

}  // namespace

void PreviewServiceInstaller::Install(engine::di::Container& c, engine::scene::Scene& scene) {
    c.BindInterfacesAndSelfTo<ui::PreviewService>()
        .FromMethod([](engine::di::Container& owner) {
            auto& roster = owner.Resolve<economy::PlayerTeamService>();
            auto& bus = owner.Resolve<engine::signals::SignalBus>();
            auto* zone = owner.TryResolve<ui::PreviewZone>();
            if (zone == nullptr) return std::make_unique<ui::PreviewService>(roster, nullptr, nullptr, nullptr,
                                                                             ui::PreviewZoneContent{}, bus);
            auto& instantiator = owner.Resolve<ui::PreviewInstantiator>();
            ui::PreviewZoneContent content;
            auto* templates = owner.TryResolve<engine::scene::TemplateReader>();
            if (templates != nullptr && !zone->SlotTemplate().empty())
                content.slotTemplate = templates->Load(zone->SlotTemplate());
            content.formationPoints = FormationPoints(owner.Resolve<battle::FormationConfig>(), zone->FormationId());
            auto& pool = owner.Resolve<ui::PreviewPool>();
            return std::make_unique<ui::PreviewService>(roster, zone, &instantiator, &pool, std::move(content), bus);
        })
        .AsSingle()
        .NonLazy();
    // The zone starts inactive until a picture of it is shown, hence the inactive ones are
    // searched too. A scene without one has no preview, and so no pool either.
    const auto zones = scene.FindComponents<ui::PreviewZone>(true);
    if (zones.empty()) return;
    ui::PreviewZone* zone = zones.front();
    c.BindInstance(*zone);
    // The pool is made here rather than placed in the scene, because its models come from the
    // units configuration; they wait under the zone, hidden, out of every camera's way.
    c.Bind<ui::PreviewPool>()
        .FromMethod([zone](engine::di::Container& owner) {
            auto& poolRoot = owner.Resolve<engine::scene::World>().CreateObject("Container - Preview Pool",
                                                                              zone->Transform());
            return std::make_unique<ui::PreviewPool>(
                owner.Resolve<ui::PreviewInstantiator>(), poolRoot.Transform(),
                ModelSources(owner.Resolve<battle::UnitsConfig>(), owner.Resolve<battle::TemplatePool>()));
        })
        .AsSingle();
    // Ours: the zone's slots and the pool's models are made through it, onto the preview layer.
    c.Bind<ui::PreviewInstantiator>()
        .FromMethod([](engine::di::Container& owner) {
            return std::make_unique<ui::PreviewInstantiator>(
                owner.Resolve<engine::scene::World>(), owner.Resolve<engine::scene::ComponentRegistry>(), &owner);
        })
        .AsSingle();
}

}  // namespace game::shell
