/*
 * Checks the pool that hands out scene objects made from templates. TemplatePool keeps a
 * MemoryPool per template; Spawn takes an instance from it or creates one, switches it on and
 * returns the component asked for, and Despawn switches it off and keeps it for the next Spawn.
 * The tests follow instances by pointer and compare CreatedCount, ActiveCount and PooledCount to
 * tell reuse from creation. The last test reaches the same pool through the view spawner
 * interface, where a template is named by its path in the data folder.
 */
#include "game/battle/template_pool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/data/document.h"
#include "engine/di/container.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"
#include "support/temp_dir.h"

namespace {

using engine::scene::Quat;
using engine::scene::Vec3;
using game::battle::MemoryPool;
using game::battle::PoolableObject;
using game::battle::TemplatePool;

// A view that is its own poolable and counts its pool callbacks.
class CountingView final : public engine::scene::Component, public game::combat::IPooledView {
public:
    // The counters belong to the instance and are not reset between uses, so a value of 2 in
    // spawned means that the same object came out twice.
    int spawned = 0, despawned = 0, plays = 0;
    // Set between OnSpawned and OnDespawned and null otherwise, which makes it the mark of an
    // instance that is out.
    game::combat::IMemoryPool* pool = nullptr;
    void OnSpawned(game::combat::IMemoryPool& p) override {
        ++spawned;
        pool = &p;
    }
    void OnDespawned() override {
        ++despawned;
        pool = nullptr;
    }
    void Despawn() override {
        // The pool answers this call with OnDespawned, which clears the pointer while this line is
        // still running, so nothing here may use pool afterwards. A second Despawn finds null and
        // does nothing.
        if (pool) pool->Despawn(*this);
    }
    void Play() override { ++plays; }
};

// A component that knows nothing of pools.
class PlainPart final : public engine::scene::Component {};

// Owns what a TemplatePool refers to. Each test makes its pool as a local, so the pool is gone
// before the world, registry and container are destroyed.
struct PoolFixture : ::testing::Test {
    engine::scene::World world;
    engine::scene::ComponentRegistry registry;
    engine::di::Container container{"Main"};
    PoolFixture() {
        // A template names its components by type, so both types have to be registered before Make
        // parses one.
        registry.Register<CountingView>();
        registry.Register<PlainPart>();
    }
    // Builds a template with a single component: Make("Rock", "PlainPart") parses {"name": "Rock",
    // "components": [{"type": "PlainPart"}]}. The arguments are pasted into the JSON unescaped, so
    // they must not contain quotes or backslashes.
    engine::scene::TemplatePtr Make(const std::string& name, const std::string& type) {
        return engine::scene::ParseTemplate(
            engine::data::Document::Parse(R"({"name": ")" + name + R"(", "components": [{"type": ")" + type + R"("}]})",
                                          "test/" + name + ".json"),
            registry);
    }
};

TEST_F(PoolFixture, ReusesTheLastGivenBackInstanceAndMakesNoNewObjectWhenWarm) {
    TemplatePool pool(world, registry, nullptr, container);
    auto source = Make("Spark", "CountingView");
    CountingView* a = pool.Spawn<CountingView>(source);
    CountingView* b = pool.Spawn<CountingView>(source);
    ASSERT_TRUE(a && b);
    ASSERT_NE(a, b);
    EXPECT_EQ(pool.PoolCount(), 1u);
    EXPECT_EQ(pool.TryGetPool(*source)->Owner().Name(), "MemoryPool: Spark");
    // The order matters for the checks below: b is given back last and so has to come out first.
    a->Despawn();
    b->Despawn();
    EXPECT_FALSE(a->Owner().ActiveSelf());
    EXPECT_EQ(a->despawned, 1);

    MemoryPool& memory = pool.GetPool(source);
    EXPECT_EQ(pool.Spawn<CountingView>(source), b) << "last in, first out";
    EXPECT_EQ(pool.Spawn<CountingView>(source), a);
    // Four spawns but two objects, because the last two were served from the pool.
    EXPECT_EQ(memory.CreatedCount(), 2u);
    EXPECT_TRUE(a->Owner().ActiveSelf());
    EXPECT_EQ(a->spawned, 2);
    // The view is handed the MemoryPool of its own template, not the TemplatePool in front of it.
    EXPECT_EQ(a->pool, &memory);
}

TEST_F(PoolFixture, AnInstanceGivenBackTwiceIsPooledOnce) {
    TemplatePool pool(world, registry, nullptr, container);
    auto source = Make("Spark", "CountingView");
    CountingView* a = pool.Spawn<CountingView>(source);
    MemoryPool& memory = pool.GetPool(source);
    // Both ways of giving back twice are tried. The second call on memory has to be ignored by the
    // pool itself, while a->Despawn() stops in the view, whose pool pointer is already null.
    memory.Despawn(*a);
    memory.Despawn(*a);
    a->Despawn();
    EXPECT_EQ(a->despawned, 1);
    EXPECT_EQ(memory.PooledCount(), 1u);
    EXPECT_EQ(pool.Spawn<CountingView>(source), a);
    // The first Spawn emptied the pool, so this one has to create a new object.
    EXPECT_NE(pool.Spawn<CountingView>(source), a) << "a pooled twice would come out twice";
}

TEST_F(PoolFixture, ADestroyedInstanceIsDroppedWhetherPooledOrOut) {
    TemplatePool pool(world, registry, nullptr, container);
    auto source = Make("Spark", "CountingView");
    MemoryPool& memory = pool.GetPool(source);
    CountingView* pooled = pool.Spawn<CountingView>(source);
    CountingView* out = pool.Spawn<CountingView>(source);
    // One instance is destroyed while it waits in the pool, the other while it is out. The pool
    // has to forget both, or it would keep pointers to dead objects.
    pooled->Despawn();
    engine::scene::DestroyImmediate(pooled->Owner());
    engine::scene::SceneObject& outObject = out->Owner();
    engine::scene::DestroyImmediate(outObject);

    CountingView* next = pool.Spawn<CountingView>(source);
    ASSERT_NE(next, nullptr);
    // Two destroyed instances and the new one make three.
    EXPECT_EQ(memory.CreatedCount(), 3u) << "the destroyed instance is never handed out";
    // Has to get past the instance that was destroyed while out; just next is left to give back,
    // hence one pooled.
    memory.DespawnAll();
    EXPECT_EQ(memory.ActiveCount(), 0u);
    EXPECT_EQ(memory.PooledCount(), 1u);
}

TEST_F(PoolFixture, ATemplateWithoutPoolableGetsAPoolableWrappingItsComponent) {
    TemplatePool pool(world, registry, nullptr, container);
    auto source = Make("Rock", "PlainPart");
    PlainPart* part = pool.Spawn<PlainPart>(source);
    ASSERT_NE(part, nullptr);
    // PlainPart has no pool callbacks, so the pool adds a PoolableObject to the same scene object
    // to stand for it.
    auto* wrapper = part->Owner().GetComponent<PoolableObject>();
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->Component, part);
    // Given back by its scene object, since a PlainPart has no Despawn of its own. The wrapper
    // then forgets its pool, as CountingView does.
    pool.Despawn(part->Owner());
    EXPECT_FALSE(part->Owner().ActiveSelf());
    EXPECT_EQ(wrapper->Pool(), nullptr);
    EXPECT_EQ(pool.Spawn<PlainPart>(source), part);
}

TEST_F(PoolFixture, AnInstanceWithoutTheAskedComponentGoesStraightBack) {
    TemplatePool pool(world, registry, nullptr, container);
    auto source = Make("Rock", "PlainPart");
    // The template is instantiated before the component is looked for. When the lookup fails the
    // fresh instance goes to the pool and null is returned, so a wrong type does not leave an
    // object active in the scene.
    EXPECT_EQ(pool.Spawn<CountingView>(source), nullptr);
    MemoryPool& memory = pool.GetPool(source);
    EXPECT_EQ(memory.ActiveCount(), 0u);
    EXPECT_EQ(memory.PooledCount(), 1u);
    EXPECT_NE(pool.Spawn<PlainPart>(source), nullptr) << "and is reused";
    EXPECT_EQ(memory.CreatedCount(), 1u);
}

TEST_F(PoolFixture, PlacesInstancesAsAsked) {
    TemplatePool pool(world, registry, nullptr, container);
    auto source = Make("Spark", "CountingView");
    engine::scene::SceneObject& parent = world.CreateObject("Parent");
    parent.Transform().SetPosition({10, 0, 0});

    // Given just a parent, the instance sits at the parent's own position.
    CountingView* under = pool.Spawn<CountingView>(source, &parent.Transform());
    EXPECT_EQ(under->Transform().Parent(), &parent.Transform());
    EXPECT_EQ(under->Transform().Position(), (Vec3{10, 0, 0}));

    // The flag after the rotation chooses the space. With true the position is relative to the
    // parent: 10 + 1 gives x = 11. With false, below, (1, 2, 3) is a world position and holds
    // although the parent stands at x = 10.
    CountingView* local = pool.Spawn<CountingView>(source, {1, 2, 3}, Quat::Identity(), true, &parent.Transform());
    EXPECT_EQ(local->Transform().Position(), (Vec3{11, 2, 3}));
    CountingView* world1 = pool.Spawn<CountingView>(source, {1, 2, 3}, Quat::Identity(), false, &parent.Transform());
    EXPECT_EQ(world1->Transform().Position(), (Vec3{1, 2, 3}));
    CountingView* scaled =
        pool.Spawn<CountingView>(source, {0, 0, 0}, Quat::Identity(), {2, 2, 2}, true, nullptr);
    EXPECT_EQ(scaled->Transform().LocalScale(), (Vec3{2, 2, 2}));

    // Given back, it waits under its pool again, where it was in the world.
    under->Despawn();
    EXPECT_EQ(under->Transform().Parent(), &pool.GetPool(source).Transform());
    EXPECT_EQ(under->Transform().Position(), (Vec3{10, 0, 0}));
}

TEST_F(PoolFixture, InitPoolPrefillsAndDespawnPoolGivesEverythingBack) {
    TemplatePool pool(world, registry, nullptr, container);
    auto source = Make("Spark", "CountingView");
    // TryGetPool just looks: it creates no pool, unlike GetPool, which returns a reference and so
    // must always have one.
    EXPECT_EQ(pool.TryGetPool(*source), nullptr);
    pool.InitPool(source, 3);
    MemoryPool& memory = pool.GetPool(source);
    EXPECT_EQ(memory.PooledCount(), 3u);
    EXPECT_EQ(memory.ActiveCount(), 0u);
    pool.Spawn<CountingView>(source);
    pool.Spawn<CountingView>(source);
    // Two of the three prefilled instances are out. After this call all three are pooled again and
    // none had to be created beyond the prefill.
    pool.DespawnPool(*source);
    EXPECT_EQ(memory.PooledCount(), 3u);
    EXPECT_EQ(memory.CreatedCount(), 3u);
    memory.Clear();
    EXPECT_EQ(memory.PooledCount(), 0u);
}

TEST_F(PoolFixture, ViewTemplatesAreTemplateFilesOfTheDataFolder) {
    test_support::TempDir data;
    // The name "vfx/spark" used below stands for templates/vfx/spark.json under the folder given
    // to the reader.
    std::filesystem::create_directories(data / "templates/vfx");
    test_support::WriteFile(data / "templates/vfx/spark.json",
                            R"({"name": "Spark", "components": [{"type": "CountingView"}]})");
    test_support::WriteFile(data / "templates/vfx/rock.json", R"({"name": "Rock", "components": [{"type": "PlainPart"}]})");
    engine::scene::TemplateReader reader(data.Path(), registry);
    // Here the pool gets a reader, which it needs to turn a name into a template. The tests above
    // pass templates directly and do without.
    TemplatePool pool(world, registry, &reader, container);
    game::combat::IViewSpawner& views = pool;

    game::combat::IPooledView* spark = views.Spawn({"vfx/spark"}, {4, 5, 6}, Quat::Identity());
    ASSERT_NE(spark, nullptr);
    spark->Play();
    // IPooledView does not derive from Component, so the way from the view back to the concrete
    // component is a dynamic_cast.
    auto* counting = dynamic_cast<CountingView*>(spark);
    ASSERT_NE(counting, nullptr);
    EXPECT_EQ(counting->plays, 1);
    EXPECT_EQ(counting->Transform().Position(), (Vec3{4, 5, 6}));

    // A view that is no effect or projectile still completes a shot, at once.
    game::combat::IPooledView* rock = views.Spawn({"vfx/rock"});
    ASSERT_NE(rock, nullptr);
    int arrived = 0;
    // PlainPart is no view, so what answers here is the wrapper added by the pool. It has to call
    // the arrival callback, or a caller waiting for the shot would wait forever.
    rock->Shoot({{}, {}, [&] { ++arrived; }});
    EXPECT_EQ(arrived, 1);

    // A template that is not there gives null and not an exception, so callers have to check the
    // result.
    EXPECT_EQ(views.Spawn({"vfx/missing"}), nullptr);
    EXPECT_EQ(views.Spawn({""}), nullptr);
}

}  // namespace
