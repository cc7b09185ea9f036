/*
 * Builds shipped biomes from their real templates, with TemplatePool and PooledEnvironmentChunks
 * underneath EnvironmentService. Component types are registered first, then the biome is switched
 * and Rebuild called for Meadow, Forest and Meadow again, with one chunk recycled in each round.
 * The chunk pointers of all rounds are gathered in a set, whose size at the end tells reused
 * instances from new ones.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "engine/data/document.h"
#include "engine/di/container.h"
#include "engine/random/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/visibility.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"
#include "game/battle/battle_components.h"
#include "game/battle/environment/environment_service.h"
#include "game/battle/template_pool.h"

namespace game::battle {
namespace {

// The shipped biomes built from their templates through the pool: every chunk has a point that
// follows a reporter, and a second build after a biome change reuses the pooled instances.
TEST(PooledEnvironmentChunksTest, ShippedBiomesBuildFromTheirTemplatesAndAreReused) {
    engine::scene::World world;
    engine::scene::ComponentRegistry registry;
    // Templates name their components by string, so the registrations come before the first
    // Rebuild spawns anything.
    registry.Register<engine::render::SpriteRenderer>("SpriteRenderer");
    registry.Register<engine::render::VisibilityReporter>("VisibilityReporter");
    RegisterBattleComponents(registry);
    engine::scene::TemplateReader templates{REELBOUND_DATA_DIR, registry};
    engine::di::Container container{"Battle"};
    TemplatePool pool(world, registry, &templates, container);
    PooledEnvironmentChunks chunks(pool);
    const std::string file(kEnvironmentConfigFile);
    const auto config = EnvironmentConfig::FromRecord(
        engine::data::Document::Load(std::filesystem::path(REELBOUND_DATA_DIR) / file, file).Root());
    auto& root = world.CreateObject("Container - Environment");
    engine::random::SeededRandom random{3};
    std::string biome = "Meadow";
    // The signal bus and app events are left out, so the strip changes only through Rebuild and
    // the reports below.
    EnvironmentService service({config, [&] { return std::optional<std::string>(biome); },
                                [] { return engine::scene::Vec3{0, 0, 0}; }, chunks, random, root.Transform()});
    service.Initialize();

    std::set<EnvironmentChunk*> seen;
    for (const std::string id : {"Meadow", "Forest", "Meadow"}) {
        biome = id;
        service.Rebuild();
        const auto* area = config.GetArea(id);
        ASSERT_NE(area, nullptr);
        ASSERT_EQ(service.AllChunks().size(), area->Chunks().size()) << id;
        // An ASSERT, since front() below needs a strip that is not empty.
        ASSERT_EQ(service.ActiveChunks().size(), static_cast<std::size_t>(area->ActiveChunksCount()));
        for (auto* chunk : service.AllChunks()) {
            ASSERT_EQ(chunk->_environmentVisiblePoints.size(), 1u) << chunk->Name();
            EXPECT_NE(chunk->_environmentVisiblePoints[0]->GetComponent<engine::render::VisibilityReporter>(), nullptr);
        }
        // A reporter's report reaches the strip: the first chunk leaves, the next goes in front.
        auto* first = service.ActiveChunks().front();
        auto* reporter = first->_environmentVisiblePoints[0]->GetComponent<engine::render::VisibilityReporter>();
        reporter->Report(true);
        reporter->Report(false);
        EXPECT_EQ(service.ActiveChunks().size(), static_cast<std::size_t>(area->ActiveChunksCount()));
        // The chunk that left waits at the back of the inactive list, behind those that have
        // waited longer.
        EXPECT_EQ(service.InactiveChunks().back(), first);
        for (auto* chunk : service.AllChunks()) seen.insert(chunk);
    }
    // The second Meadow strip is made of the first one's instances.
    const auto* meadow = config.GetArea("Meadow");
    const auto* forest = config.GetArea("Forest");
    // The set holds a pointer once, so reused instances add nothing in the third round. If both
    // biomes had 6 chunks, reuse would give 12 and new instances 18. The sum also relies on the
    // two biomes sharing no instance.
    EXPECT_EQ(seen.size(), meadow->Chunks().size() + forest->Chunks().size());
}

}  // namespace
}  // namespace game::battle
