/*
 * Builds a small preview world for tests: a zone made from inline JSON, a pool holding two models,
 * a roster whose lists tests assign directly, and a PreviewService wired to them. The constructor
 * registers the component types before it parses or loads a template, because parsing takes the
 * registry. It leaves the service uninitialized, so a test first fills roster.active and then
 * calls Initialize. Later team changes go through ChangeTeam, and ModelOn reads the outcome back
 * from the zone.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/document.h"
#include "engine/input/collider_2d.h"
#include "engine/render/camera_component.h"
#include "engine/render/particle_system.h"
#include "engine/render/raw_image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/template.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"
#include "engine/signals/signal_bus.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/economy_signals.h"
#include "game/economy/roster/i_player_team_service.h"
#include "game/ui/preview/preview_components.h"
#include "game/ui/preview/preview_service.h"

namespace game::ui::testing {

// A roster that only answers the active team, which tests set directly.
class FakeRoster final : public economy::IPlayerTeamService {
public:
    economy::UnitDataList all;
    economy::UnitDataList active;

    const economy::UnitDataList& GetAllUnits() const override { return all; }
    const economy::UnitDataList& GetActiveUnits() const override { return active; }
    economy::UnitDataList GetNonActiveUnitsSorted() const override { return {}; }
    // Answers from the active list as well, so units put only in all do not show up here.
    economy::UnitDataList GetAllUnitsSorted() const override { return active; }
    // This and the other calls that would alter a unit return null and change nothing, so the
    // lists hold just what the test put there.
    economy::UnitDataPtr LevelUpUnit(const economy::UnitDataPtr&, int) override { return nullptr; }
    economy::UnitDataPtr LevelUpUnit(std::string_view, int) override { return nullptr; }
    economy::UnitDataPtr TierUpUnit(const economy::UnitDataPtr&, int) override { return nullptr; }
    economy::UnitDataPtr TierUpUnit(std::string_view, int) override { return nullptr; }
    economy::UnitDataPtr AddUnitCardsAmount(const economy::UnitDataPtr&, int) override { return nullptr; }
    economy::UnitDataPtr AddUnitCardsAmount(std::string_view, int) override { return nullptr; }
    economy::UnitDataPtr RemoveUnitCardsAmount(const economy::UnitDataPtr&, int) override { return nullptr; }
    economy::UnitDataPtr RemoveUnitCardsAmount(std::string_view, int) override { return nullptr; }
    void SetAutoTeam() override {}
    void ReplaceUnitInActiveTeam(const model::UnitData&, const model::UnitData&) override {}
};

// Each call makes a new object. Tests that compare UnitData() with a unit compare pointers, so
// they must keep the pointer returned here instead of calling Unit again with the same id.
inline economy::UnitDataPtr Unit(std::string id, int level = 0, int tier = 0) {
    return std::make_shared<model::UnitData>(std::move(id), level, tier);
}

// The shipped slot template in a small zone: the team stage filmed from the side by a 540 x 400
// camera (ortho half-height 2.8, centred 1 unit above the floor), the single stage 60 units
// along, and models for Knight and Druid only.
class PreviewFixture {
public:
    // The team camera sees 2 x 2.8 = 5.6 units in height and 5.6 x 540 / 400 = 7.56 in width.
    // Standing at y = 1, it covers heights from -1.8 to 3.8. The tap tests rely on these numbers,
    // so a change to the position, size or target size here moves their expected hits.
    static constexpr const char* kZone = R"({
      "name": "Zone",
      "components": [{"type": "PreviewZone", "fields": {
        "slotTemplate": "templates/preview/preview_slot.json", "formationRoot": "Area/Formation",
        "characterRoot": "Area/Character", "previewChunk": "Area", "teamPreviewCamera": "Area/TeamCamera",
        "characterPreviewCamera": "Area/CharacterCamera"}}],
      "children": [{"name": "Area", "children": [
        {"name": "Formation"},
        {"name": "Character", "position": [0, 0, 60]},
        {"name": "TeamCamera", "position": [10, 1, 0], "rotation": [0, -90, 0], "components": [{"type": "Camera",
          "fields": {"orthographicSize": 2.8, "targetSize": [540, 400], "cullingMask": 256}}]},
        {"name": "CharacterCamera", "position": [10, 1, 60], "rotation": [0, -90, 0], "components": [{"type": "Camera",
          "fields": {"orthographicSize": 1.6, "targetSize": [360, 360], "cullingMask": 256}}]}]}]
    })";
    static constexpr const char* kModel = R"({"name": "Model", "components": [{"type": "SpriteRenderer",
        "fields": {"size": [1.6, 1.6]}}]})";

    PreviewFixture() {
        registry.Register<engine::render::SpriteRenderer>("SpriteRenderer");
        registry.Register<engine::render::ParticleSystem>("ParticleSystem");
        registry.Register<engine::render::Camera>("Camera");
        registry.Register<engine::render::RawImage>("RawImage");
        registry.Register<engine::ui::RectTransform>("RectTransform");
        registry.Register<engine::input::Collider2D>("Collider2D");
        RegisterPreviewComponents(registry);
        // Declared before the service receives the bus and before ChangeTeam fires the signal.
        bus.DeclareSignal<Signals::ActiveUnitTeamChangedSignal>();
        world.CreateScene("Main");
        auto& zoneObject = Instantiate(kZone);
        zone = zoneObject.GetComponent<PreviewZone>();
        // The pool's root is a child of the zone object, next to Area and not inside it.
        auto& poolRoot = world.CreateObject("Pool", zoneObject.Transform());
        auto model = Parse(kModel);
        instantiator = std::make_unique<PreviewInstantiator>(world, registry, nullptr);
        // Both ids share one parsed template, so their models look alike and tests tell them apart
        // by object address. Any other id, such as Archer, has no model.
        pool = std::make_unique<PreviewPool>(*instantiator, poolRoot.Transform(),
                                             std::vector<PreviewModelSource>{{"Knight", model}, {"Druid", model}});
        PreviewZoneContent content;
        content.slotTemplate = templates.Load(zone->SlotTemplate());
        // The order of the points sets the slot indices: 0 in the middle, 1 at z = +2.6 and 2 at z
        // = -2.6.
        content.formationPoints = {{1, 0, 0}, {-1, 0, 2.6f}, {-1, 0, -2.6f}};
        service = std::make_unique<PreviewService>(roster, zone, instantiator.get(), pool.get(), std::move(content), bus);
    }

    // The JSON comes from the string, and the path is just the name handed to the parser with it.
    engine::scene::TemplatePtr Parse(const char* json) {
        return engine::scene::ParseTemplate(engine::data::Document::Parse(json, "test/preview.json"), registry);
    }
    engine::scene::SceneObject& Instantiate(const char* json) {
        return engine::scene::Instantiate(world, registry, *Parse(json));
    }
    void ChangeTeam(economy::UnitDataList team) {
        // The roster must change before the signal fires, since the listener reads the new team
        // from it. The tests check the zone right after this call, so they need the signal handled
        // by the time Fire returns.
        roster.active = std::move(team);
        bus.Fire(Signals::ActiveUnitTeamChangedSignal{});
    }
    // The model standing on formation point i, or null.
    engine::scene::SceneObject* ModelOn(std::size_t point) const {
        // A model counts as standing on a point when its direct parent is that point's object.
        // Entries whose handle no longer yields an object are skipped, and a live model in the map
        // must have a parent, because Parent() is dereferenced.
        for (const auto& [unit, model] : zone->UnitMap) {
            auto* m = model.Get();
            if (m != nullptr && &m->Transform().Parent()->GameObject() == &zone->FormationPoint(point)->GameObject())
                return m;
        }
        return nullptr;
    }

    // Members are destroyed in reverse order, so the service goes first, then the pool and the
    // instantiator, and the bus, registry and world they were given outlive them. The registry
    // must also stay above templates, whose initializer uses it.
    engine::scene::World world;
    engine::scene::ComponentRegistry registry;
    engine::scene::TemplateReader templates{REELBOUND_DATA_DIR, registry};
    engine::signals::SignalBus bus;
    FakeRoster roster;
    PreviewZone* zone = nullptr;
    std::unique_ptr<PreviewInstantiator> instantiator;
    std::unique_ptr<PreviewPool> pool;
    std::unique_ptr<PreviewService> service;
};

}  // namespace game::ui::testing
