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
        .FromMethod([&scene](engine::di::Container& owner) {
            const auto zones = scene.FindComponents<ui::PreviewZone>(true);
            ui::PreviewZone* zone = zones.empty() ? nullptr : zones.front();
            auto& roster = owner.Resolve<economy::PlayerTeamService>();
            auto& bus = owner.Resolve<engine::signals::SignalBus>();
            if (zone == nullptr) return std::make_unique<ui::PreviewService>(roster, nullptr, nullptr, nullptr,
                                                                             ui::PreviewZoneContent{}, bus);
            auto instantiator = std::make_unique<ui::PreviewInstantiator>(
                owner.Resolve<engine::scene::World>(), owner.Resolve<engine::scene::ComponentRegistry>(), &owner);
            ui::PreviewZoneContent content;
            auto* templates = owner.TryResolve<engine::scene::TemplateReader>();
            if (templates != nullptr && !zone->SlotTemplate().empty())
                content.slotTemplate = templates->Load(zone->SlotTemplate());
            content.formationPoints = FormationPoints(owner.Resolve<battle::FormationConfig>(), zone->FormationId());
            // The pool's models wait under the zone, hidden, out of every camera's way.
            auto& poolRoot = owner.Resolve<engine::scene::World>().CreateObject("Container - Preview Pool",
                                                                              zone->Transform());
            auto pool = std::make_unique<ui::PreviewPool>(
                *instantiator, poolRoot.Transform(),
                ModelSources(owner.Resolve<battle::UnitsConfig>(), owner.Resolve<battle::TemplatePool>()));
            return std::make_unique<ui::PreviewService>(roster, zone, std::move(instantiator), std::move(pool),
                                                        std::move(content), bus);
        })
        .AsSingle()
        .NonLazy();
}

}  // namespace game::shell
