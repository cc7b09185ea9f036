/*
 * Runs the asset system against a temporary data folder and a real main loop, covering
 * asynchronous and immediate loads, failures and template instances. A request takes a hold on its
 * asset at once, the read finishes while the loop steps, and the asset stays cached until its last
 * hold is gone. The tests follow this through ReadCount, HoldCount and IsLoaded, so the order of
 * loads, releases and frames in each test is part of what it checks.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/asset_system.h"
#include "engine/log/log.h"
#include "engine/loop/main_loop.h"
#include "engine/scene/field_reader.h"
#include "support/temp_dir.h"

using namespace engine;
using namespace engine::assets;
using engine::scene::SceneObject;

namespace {

// A configuration record as calling code would define one. The asset system caches only the parsed
// file, so a wrong field type shows up when FromRecord runs and not when the file loads.
struct Tuning {
    int energy = 0;
    std::string name;

    static Tuning FromRecord(const data::Field& root) {
        return {root.Get<int>("energy", data::NonNegative<int>()), root.Get<std::string>("name")};
    }
};

struct Greeting {
    std::string text;
};

// Takes one value from each source an instance has: greeting from the container through Construct,
// and size from the template's JSON through FromJson. The greeting is not owned and stays null
// unless Construct runs.
class Marker : public scene::Component {
public:
    using ConstructInject = di::Inject<Greeting&>;
    void Construct(Greeting& g) { greeting = &g; }
    void FromJson(scene::FieldReader& f) override { f.Read("size", size); }
    Greeting* greeting = nullptr;
    int size = 0;
};

// Writes its data files in the constructor body, after the asset system already exists; that works
// because a file is read only when it is asked for. The two broken files are valid JSON with a
// field of the wrong type.
class AssetSystemTest : public ::testing::Test {
protected:
    AssetSystemTest() {
        registry.Register<Marker>();
        Write("config/tuning.json", R"({"energy": 30, "name": "base"})");
        Write("config/broken_tuning.json", R"({"energy": "lots"})");
        Write("templates/marker.json",
              R"({"name": "Marker", "components": [{"type": "Marker", "fields": {"size": 3}}]})");
        Write("templates/broken.json",
              R"({"name": "Root", "children": [{"name": "Bad", "components": [{"type": "Marker", "fields": {"size": "big"}}]}]})");
        world.Connect(loop);
    }

    // The reference may name a subfolder that does not exist yet, so its parent folders are
    // created first; creating them again does no harm.
    void Write(const std::string& reference, std::string_view text) {
        std::filesystem::create_directories((dir.Path() / reference).parent_path());
        test_support::WriteFile(dir.Path() / reference, text);
    }

    // Steps the loop until the task is done, then returns its result, or throws if the load
    // failed. It uses EXPECT because gtest's ASSERT macros can only return from void functions.
    template <class T>
    T Await(tasks::Task<T>& task) {
        EXPECT_TRUE(loop.RunUntil([&] { return task.IsCompleted(); }, 10));
        return task.GetResult();
    }

    // The asset system is built from the four members above it, so it has to be declared last; it
    // is then also destroyed first, while they still exist.
    test_support::TempDir dir;
    loop::MainLoop loop;
    scene::ComponentRegistry registry;
    scene::World world;
    AssetSystem assets{loop, world, registry, dir.Path()};
};

}  // namespace

// Follows one file through its whole life, with the hold count going 1, 2, 3 and back to 0, after
// which a new load has to read the file again.
TEST_F(AssetSystemTest, LoadsOnALaterFrameAndCountsHolds) {
    auto first = assets.LoadAssetAsync("config/tuning.json");
    EXPECT_FALSE(first.IsCompleted());
    auto second = assets.LoadAssetAsync("config/tuning.json");  // shares the read in progress
    loop.StepFrame();
    ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
    AssetHandle a = first.GetResult();
    AssetHandle b = second.GetResult();
    EXPECT_EQ(assets.ReadCount("config/tuning.json"), 1u);
    // Holds are counted per request and not per read, so two requests that shared one read still
    // need two releases.
    EXPECT_EQ(assets.HoldCount("config/tuning.json"), 2);
    ASSERT_NE(a.Get().AsConfig(), nullptr);
    EXPECT_FALSE(a.Get().IsInstantiable());
    Tuning t = Tuning::FromRecord(a.Get().AsConfig()->Root());
    EXPECT_EQ(t.energy, 30);
    EXPECT_EQ(t.name, "base");

    // Cached: no read, but still not inside the call.
    auto third = assets.LoadAssetAsync("config/tuning.json");
    EXPECT_FALSE(third.IsCompleted());
    AssetHandle c = Await(third);
    EXPECT_EQ(assets.ReadCount("config/tuning.json"), 1u);
    EXPECT_EQ(assets.HoldCount("config/tuning.json"), 3);

    // A hold can be given back through the system or through the handle itself; the two releases
    // bring the count from 3 to 1.
    EXPECT_TRUE(assets.Release(a));
    EXPECT_TRUE(b.Release());
    {
        log::Capture capture;
        // The handle was emptied by its first release, so this call must leave c's hold alone. If
        // it lowered the count again, the asset would unload and the check after this block would
        // fail.
        EXPECT_FALSE(assets.Release(a)) << "a second release changes nothing";
        EXPECT_TRUE(capture.Contains(log::Level::Error, "holds nothing"));
    }
    EXPECT_TRUE(assets.IsLoaded("config/tuning.json"));
    c = AssetHandle();  // the last hold goes with the handle
    EXPECT_FALSE(assets.IsLoaded("config/tuning.json"));

    auto again = assets.LoadAssetAsync("config/tuning.json");
    AssetHandle d = Await(again);
    EXPECT_EQ(assets.ReadCount("config/tuning.json"), 2u) << "an unloaded asset is read afresh";
    // This load succeeds, because the system does not know what type energy should have. The error
    // comes from FromRecord, and its text still names the file and the path within it.
    auto broken = assets.LoadAssetAsync("config/broken_tuning.json");
    AssetHandle e = Await(broken);
    try {
        Tuning::FromRecord(e.Get().AsConfig()->Root());
        ADD_FAILURE();
    } catch (const data::DataError& error) {
        EXPECT_STREQ(error.what(), "config/broken_tuning.json: /energy: expected a whole number, found a string");
    }
}

// Each case sends two requests for the same reference, and both must fail without leaving a hold
// or a cached asset behind.
TEST_F(AssetSystemTest, FailedLoadsThrowInTheTaskAndLeaveNothingLoaded) {
    struct Case {
        const char* reference;
        const char* fragment;
        std::function<void(AssetSystem&)> arrange;
    };
    // The template case fails while loading, before anything is instantiated, and its message
    // gives both the JSON path and the object path 'Root/Bad'. FailNextLoads(1) is enough to fail
    // both requests, since they share one read.
    const Case cases[] = {
        {"config/tuning.json", "config/tuning.json: load failed (injected)", [](AssetSystem& a) { a.FailNextLoads(1); }},
        {"config/tuning.json", "load failed (injected)",
         [](AssetSystem& a) { a.SetFailurePredicate([](const std::string& r) { return r == "config/tuning.json"; }); }},
        {"config/missing.json", "config/missing.json: cannot open", [](AssetSystem&) {}},
        {"templates/broken.json",
         "templates/broken.json: /children/0/components/0/fields/size: expected a whole number, found a string (object "
         "'Root/Bad', component Marker)",
         [](AssetSystem&) {}},
        {"../outside.json", "must not leave the data folder", [](AssetSystem&) {}},
    };
    for (const Case& c : cases) {
        c.arrange(assets);
        auto task = assets.LoadAssetAsync(c.reference);
        auto other = assets.LoadAssetAsync(c.reference);
        ASSERT_TRUE(loop.RunUntil([&] { return task.IsCompleted() && other.IsCompleted(); }, 10));
        try {
            task.GetResult();
            ADD_FAILURE() << c.reference;
        } catch (const AssetLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
        EXPECT_TRUE(other.IsFaulted());
        EXPECT_FALSE(assets.IsLoaded(c.reference));
        EXPECT_EQ(assets.HoldCount(c.reference), 0);
        // A predicate stays in force until it is replaced. Left in place, the one that matches
        // config/tuning.json would also fail the final load after the loop.
        assets.SetFailurePredicate({});
    }
    // The injected count is used up: the next load is read for real.
    auto ok = assets.LoadAssetAsync("config/tuning.json");
    EXPECT_TRUE(Await(ok).Valid());
}

// Covers the immediate path, which returns a handle without stepping the loop but uses the same
// cache, hold counts and error type as the asynchronous one.
TEST_F(AssetSystemTest, AConfigurationReadNowSharesTheCacheAndTheFailures) {
    // Read inside the call, before any frame runs.
    AssetHandle now = assets.LoadConfigNow("config/tuning.json");
    EXPECT_EQ(Tuning::FromRecord(now.Get().AsConfig()->Root()).energy, 30);
    EXPECT_EQ(assets.HoldCount("config/tuning.json"), 1);
    auto later = assets.LoadAssetAsync("config/tuning.json");
    AssetHandle shared = Await(later);
    EXPECT_EQ(assets.ReadCount("config/tuning.json"), 1u) << "the asynchronous load found it cached";
    EXPECT_EQ(assets.HoldCount("config/tuning.json"), 2);
    EXPECT_EQ(assets.ReadConfigNow("config/tuning.json", &Tuning::FromRecord).name, "base");
    EXPECT_EQ(assets.HoldCount("config/tuning.json"), 2) << "ReadConfigNow lets its hold go";

    struct Case {
        const char* reference;
        const char* message;
        std::function<void(AssetSystem&)> arrange;
    };
    const Case cases[] = {
        {"config/missing.json", "config/missing.json: cannot open", [](AssetSystem&) {}},
        {"config/tuning.json", "config/tuning.json: load failed (injected)",
         [](AssetSystem& a) { a.SetFailurePredicate([](const std::string& r) { return r == "config/tuning.json"; }); }},
        {"../outside.json", "../outside.json: the reference must not leave the data folder", [](AssetSystem&) {}},
        {"templates/marker.json", "templates/marker.json: a template loads only asynchronously", [](AssetSystem&) {}},
    };
    // Both holds must go before the cases run. Otherwise config/tuning.json would still be cached,
    // and the check that a failed reference is not loaded could not pass for it.
    now.Release();
    shared.Release();
    for (const Case& c : cases) {
        c.arrange(assets);
        try {
            assets.LoadConfigNow(c.reference);
            ADD_FAILURE() << c.reference;
        } catch (const AssetLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_FALSE(assets.IsLoaded(c.reference));
        assets.SetFailurePredicate({});
    }
}

// Leaving the block destroys the scope and drops the task before any frame has run. The hold was
// counted as soon as the request was made, so it has to be given back even though nobody receives
// a handle.
TEST_F(AssetSystemTest, ADroppedRequestGivesItsHoldBack) {
    {
        tasks::TaskScope scope;
        scope.Run(assets.LoadAssetAsync("config/tuning.json"));
        EXPECT_EQ(assets.HoldCount("config/tuning.json"), 1);
    }
    loop.StepFrame();
    EXPECT_FALSE(assets.IsLoaded("config/tuning.json")) << "read, but nobody wants it any more";
    EXPECT_EQ(assets.HoldCount("config/tuning.json"), 0);
}

// An instance keeps its template loaded for as long as it lives, whether it ends through
// ReleaseInstance or along with its parent; both endings are tried here.
TEST_F(AssetSystemTest, InstancesAreInjectedTrackedAndHoldTheirTemplate) {
    Greeting greeting{"hi"};
    di::Container container;
    container.BindInstance(greeting);
    container.Start();
    SceneObject& canvas = world.CreateObject("Canvas");
    // Moves the parent off the origin so that world and local positions differ. The instance is
    // asked for at x = 1 and must report a world x of 1, which under this parent means a local x
    // of -9.
    canvas.Transform().SetLocalPosition({10, 0, 0});

    auto spawn = assets.InstantiateAsync("templates/marker.json", {1, 2, 3}, scene::Quat::Identity(),
                                         &canvas.Transform(), &container);
    EXPECT_FALSE(spawn.IsCompleted());
    SceneObject* instance = Await(spawn);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->Path(), "Canvas/Marker");
    EXPECT_TRUE(scene::Approximately(instance->Transform().Position(), {1, 2, 3}));
    auto* marker = instance->GetComponent<Marker>();
    EXPECT_EQ(marker->size, 3);
    // Compares addresses, so the component must have received the bound object itself and not a
    // copy.
    EXPECT_EQ(marker->greeting, &greeting);
    EXPECT_EQ(assets.InstanceCount("templates/marker.json"), 1);

    auto load = assets.LoadAssetAsync("templates/marker.json");
    AssetHandle handle = Await(load);
    EXPECT_TRUE(handle.Get().IsInstantiable());
    EXPECT_TRUE(handle.Get().AsTemplate()->HasComponent<Marker>());
    EXPECT_EQ(assets.ReadCount("templates/marker.json"), 1u);
    handle.Release();
    EXPECT_TRUE(assets.IsLoaded("templates/marker.json")) << "the live instance still holds it";

    {
        log::Capture capture;
        // The canvas came from the world directly, so the system has no record of it and refuses
        // with a warning instead of destroying it.
        EXPECT_FALSE(assets.ReleaseInstance(canvas));
        EXPECT_TRUE(capture.Contains(log::Level::Warning, "'Canvas' was not made by the asset system"));
    }
    // The first call ends the tracking, so the second finds nothing to release. The child count is
    // checked only after the next frame has run.
    EXPECT_TRUE(assets.ReleaseInstance(*instance));
    EXPECT_FALSE(assets.ReleaseInstance(*instance));
    loop.StepFrame();
    EXPECT_EQ(canvas.Transform().ChildCount(), 0u);
    EXPECT_FALSE(assets.IsLoaded("templates/marker.json"));

    // An instance that goes with its parent lets go of its template too.
    auto again = assets.InstantiateAsync("templates/marker.json", {}, {}, &canvas.Transform(), &container);
    Await(again);
    // One hold and not two: the instance is the only holder once the request has finished.
    EXPECT_EQ(assets.HoldCount("templates/marker.json"), 1);
    scene::DestroyImmediate(canvas);
    EXPECT_FALSE(assets.IsLoaded("templates/marker.json"));
}

// Two ways an instantiation can fail after the call has returned: the asset is not a template, or
// the parent is gone by the time the object would be made. Both surface as a faulted task.
TEST_F(AssetSystemTest, OnlyTemplatesCanBeInstantiated) {
    auto spawn = assets.InstantiateAsync("config/tuning.json");
    ASSERT_TRUE(loop.RunUntil([&] { return spawn.IsCompleted(); }, 10));
    try {
        spawn.GetResult();
        ADD_FAILURE();
    } catch (const AssetLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("configuration asset"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(assets.IsLoaded("config/tuning.json"));

    SceneObject& parent = world.CreateObject("Doomed");
    // The parent is destroyed while the request is still waiting. The instance must not end up at
    // the top of the scene instead, so a root count of 0 shows that nothing was left there.
    auto orphan = assets.InstantiateAsync("templates/marker.json", {}, {}, &parent.Transform());
    scene::DestroyImmediate(parent);
    ASSERT_TRUE(loop.RunUntil([&] { return orphan.IsCompleted(); }, 10));
    EXPECT_TRUE(orphan.IsFaulted());
    EXPECT_EQ(world.ActiveScene().RootCount(), 0u);
}
