/*
 * Follows an asset from request to release through a service that shares one container among those
 * who ask for the same reference. The container stays cached while it has a holder or a live
 * instance, and dropping the last of these lets the asset system unload the asset. Failed loads
 * are retried with growing waits until they succeed or the service is disposed. Requests are
 * tasks, so the loop must be run before their results can be read.
 */
#include "game/shell/assets_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/world.h"
#include "support/temp_dir.h"

using game::shell::AssetContainer;
using game::shell::AssetsService;

namespace {

// The template describes a scene object and can be instantiated; the config is plain data and
// can't. Tests that need an instance therefore use the template.
constexpr const char* kTemplate = "templates/crate.json";
constexpr const char* kConfig = "config/crate_config.json";

class AssetsServiceTest : public ::testing::Test {
protected:
    AssetsServiceTest() {
        std::filesystem::create_directories(data / "templates");
        std::filesystem::create_directories(data / "config");
        // Written after the asset system member was built on this directory; that works because
        // the files are read when a load is requested.
        test_support::WriteFile(data / "templates" / "crate.json", R"({"name": "Crate", "components": []})");
        test_support::WriteFile(data / "config" / "crate_config.json", R"({"size": 3})");
        world.Connect(loop);
        project.Start();
    }

    // Starts a request and keeps it; the result is read once it completed.
    engine::tasks::Task<AssetContainer*> Get(const char* reference) { return service.GetContainer(reference); }
    // Gives nullptr when the frames run out first, so callers check for null before using the
    // container. A task that ended in an exception throws from GetResult here.
    AssetContainer* Await(engine::tasks::Task<AssetContainer*>& task, std::uint64_t frames = 10) {
        loop.RunUntil([&] { return task.IsCompleted(); }, frames);
        return task.IsCompleted() ? task.GetResult() : nullptr;
    }

    test_support::TempDir data;
    engine::loop::MainLoop loop;
    engine::scene::ComponentRegistry registry;
    engine::di::Container project;
    engine::scene::World world;
    engine::assets::AssetSystem assets{loop, world, registry, data.Path()};
    AssetsService service{project, assets, loop};
};

}  // namespace

TEST_F(AssetsServiceTest, HoldersShareOneContainerAndTheLastReleaseFreesTheAsset) {
    auto first = Get(kConfig);
    AssetContainer* a = Await(first);
    auto second = Get(kConfig);
    AssetContainer* b = Await(second);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    // Two requests, one container: the count is of holders, and each of them owes one release.
    EXPECT_EQ(service.HolderCount(kConfig), 2);
    EXPECT_EQ(a->Reference(), kConfig);

    service.ReleaseContainer(*a);
    EXPECT_TRUE(service.IsCached(kConfig));
    EXPECT_TRUE(assets.IsLoaded(kConfig));
    service.ReleaseContainer(*b);
    EXPECT_FALSE(service.IsCached(kConfig));
    // The service drops its entry at once, but the asset system is checked only after a frame has
    // given it time to unload.
    loop.StepFrame();
    EXPECT_FALSE(assets.IsLoaded(kConfig));
}

TEST_F(AssetsServiceTest, TwoFirstRequestsAtOnceShareOneLoadAndCountTwice) {
    auto first = Get(kConfig);
    // Asked before the loop has run, so the first load is still pending and this request has to
    // join it rather than start a second read.
    auto second = Get(kConfig);
    AssetContainer* a = Await(first);
    AssetContainer* b = Await(second);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(assets.ReadCount(kConfig), 1u);
    EXPECT_EQ(service.HolderCount(kConfig), 2);
    service.ReleaseContainer(*a);
    EXPECT_TRUE(service.IsCached(kConfig));  // still held by the second requester
}

TEST_F(AssetsServiceTest, FailedLoadsBackOffTwoFourEightSixteenThirtyTwoThenSixty) {
    std::vector<double> attempts;
    // The predicate is asked at each attempt and fails while the counter is above zero: 7 down to
    // 1 fail, and the eighth attempt, at 0, succeeds.
    int failures = 7;
    assets.SetFailurePredicate([&](const std::string&) {
        attempts.push_back(loop.Time().time);
        return failures-- > 0;
    });
    engine::log::Capture capture;
    auto request = Get(kConfig);
    // The waits add up to 182 seconds, or 10,920 frames at sixty a second, hence the high limit.
    AssetContainer* container = Await(request, 20000);
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(attempts.size(), 8u);
    // Doubles from 2 seconds; the step after 32 would be 64, which the cap holds at 60.
    const double expected[] = {2, 4, 8, 16, 32, 60, 60};
    for (std::size_t i = 0; i < 7; ++i) {
        const double gap = attempts[i + 1] - attempts[i];
        EXPECT_GE(gap, expected[i]) << "retry " << i + 1;
        // A wait ends on a frame, so it may run slightly over its length but must not fall short
        // of it.
        EXPECT_LT(gap, expected[i] + 0.1) << "retry " << i + 1;
    }
    EXPECT_EQ(capture.Count(engine::log::Level::Error), 7u);

    // The success started the delays again: the next failure waits 2 s.
    attempts.clear();
    failures = 1;
    // Another asset is needed here: the config is still held and cached, so asking for it again
    // would not start a load.
    auto other = Get(kTemplate);
    ASSERT_NE(Await(other, 1000), nullptr);
    ASSERT_EQ(attempts.size(), 2u);
    EXPECT_LT(attempts[1] - attempts[0], 2.1);
}

TEST_F(AssetsServiceTest, TeardownStopsTheRetryLoop) {
    std::size_t tries = 0;
    assets.SetFailurePredicate([&](const std::string&) {
        ++tries;
        return true;
    });
    engine::log::Capture capture;
    auto request = Get(kConfig);
    loop.RunSeconds(3);  // two attempts, waiting 4 s before the third
    service.Dispose();
    // Longer than the 60-second cap, so a retry loop that was still alive would show up as a third
    // try.
    loop.RunSeconds(120);
    EXPECT_EQ(tries, 2u);
    // Disposal must finish the waiting request with a cancellation; leaving it pending would hold
    // its awaiter for good.
    ASSERT_TRUE(request.IsCompleted());
    EXPECT_THROW(request.GetResult(), engine::tasks::OperationCanceledException);
}

TEST_F(AssetsServiceTest, ALiveInstanceKeepsTheAssetAndItsReleaseFreesIt) {
    auto request = Get(kTemplate);
    AssetContainer* container = Await(request);
    ASSERT_NE(container, nullptr);
    auto create = container->CreateInstance({}, {}, nullptr);
    loop.RunUntil([&] { return create.IsCompleted(); }, 10);
    engine::scene::SceneObject* instance = create.GetResult();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->Name(), "Crate");
    // Instances are counted apart from holders: the one request gives a holder, and this reference
    // comes from CreateInstance.
    EXPECT_EQ(container->RefsCount(), 1);

    service.ReleaseContainer(*container);
    EXPECT_TRUE(service.IsCached(kTemplate));  // the instance still uses it
    // With no holder left, the end of the last instance has to reach the service, which drops the
    // entry without a further ReleaseContainer call.
    container->ReleaseInstance(*instance);
    EXPECT_FALSE(service.IsCached(kTemplate));
    loop.RunFrames(2);
    EXPECT_FALSE(assets.IsLoaded(kTemplate));
}

TEST_F(AssetsServiceTest, ReleasesThatDoNotMatchAreLoggedAndChangeNothing) {
    // A container this service never handed out.
    auto load = assets.LoadAssetAsync(kConfig);
    loop.RunUntil([&] { return load.IsCompleted(); }, 10);
    // Loaded directly from the asset system, so the service has no entry for this container
    // although the reference names a real asset.
    AssetContainer stranger(project, assets, load.GetResult(), kConfig);
    engine::log::Capture capture;
    service.ReleaseContainer(stranger);
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error,
                                 "Cannot find container with provided ref config/crate_config.json"));

    auto again = Get(kTemplate);
    AssetContainer* held = Await(again);
    ASSERT_NE(held, nullptr);
    auto create = held->CreateInstance({}, {}, nullptr);
    loop.RunUntil([&] { return create.IsCompleted(); }, 10);
    service.ReleaseContainer(*held);  // no holders, one instance alive: still cached
    capture.Clear();
    // The live instance keeps the entry cached at zero holders, so this release finds the
    // container but no holder to remove. The count must stay at 0 rather than fall to -1.
    service.ReleaseContainer(*held);
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "released more often"));
    EXPECT_EQ(service.HolderCount(kTemplate), 0);
    EXPECT_TRUE(service.IsCached(kTemplate));
}

TEST_F(AssetsServiceTest, OnlyTemplatesCanBeInstantiated) {
    auto request = Get(kConfig);
    AssetContainer* container = Await(request);
    ASSERT_NE(container, nullptr);
    engine::log::Capture capture;
    auto create = container->CreateInstance({}, {}, nullptr);
    // Refused at once, with no frame run: the caller gets a finished task with a null result and a
    // log line, not an exception.
    ASSERT_TRUE(create.IsCompleted());
    EXPECT_EQ(create.GetResult(), nullptr);
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "only scene-object templates can be instantiated"));
}
