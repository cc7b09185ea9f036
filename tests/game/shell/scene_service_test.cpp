/*
 * Runs the scene service against a real scene manager and world, with small scene files written to
 * a temporary directory. A load returns a task, and the tests pump the main loop until that task
 * completes before looking at the world. They cover the active scene during a load, single and
 * additive modes, a failing load and moving an object between scenes.
 */
#include "game/shell/scene_service.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/component_registry.h"
#include "engine/scene/installer_registry.h"
#include "engine/scene/world.h"
#include "support/temp_dir.h"

using game::shell::AvailableScenes;
using game::shell::SceneService;

namespace {

class SceneServiceTest : public ::testing::Test {
protected:
    // Writes three minimal scenes, each with one root object, then connects the world to the loop
    // and starts the project container before a test asks for a load.
    SceneServiceTest() {
        std::filesystem::create_directories(data / "scenes");
        for (const char* name : {"Bootstrap", "Main", "Battle"}) {
            test_support::WriteFile(data / "scenes" / (std::string(name) + ".json"),
                                    std::string(R"({"name": ")") + name +
                                        R"(", "parentContainer": "project", "objects": [{"name": "Root"}]})");
        }
        world.Connect(loop);
        project.Start();
    }

    // Completion includes failure: a task that ended with an error passes here too, and its error
    // surfaces from GetResult.
    void Await(engine::tasks::Task<void>& task) {
        loop.RunUntil([&] { return task.IsCompleted(); }, 20);
        ASSERT_TRUE(task.IsCompleted());
    }

    test_support::TempDir data;
    engine::loop::MainLoop loop;
    engine::scene::ComponentRegistry components;
    engine::scene::InstallerRegistry installers;
    engine::di::Container project;
    engine::scene::World world;
    // Built from references to the members above it, so it must stay declared after them, and the
    // service after it.
    engine::scene::SceneManager manager{world, loop, components, installers, project, data.Path()};
    SceneService service{manager, loop};
};

}  // namespace

TEST_F(SceneServiceTest, WhileALoadRunsTheActiveSceneIsTheOneBeingLoaded) {
    auto first = service.LoadScene(AvailableScenes::Bootstrap);
    Await(first);
    EXPECT_EQ(service.GetActiveScene(), AvailableScenes::Bootstrap);

    bool completed = false;
    auto main = service.LoadScene(AvailableScenes::Main, engine::scene::LoadSceneMode::Single,
                                  [&] { completed = true; });
    // Checked before the loop has run a frame: the service answers with the requested scene while
    // the load is still pending.
    EXPECT_EQ(service.GetActiveScene(), AvailableScenes::Main);
    EXPECT_FALSE(completed);  // the engine reports the load on a later frame
    Await(main);
    EXPECT_TRUE(completed);
    EXPECT_EQ(service.GetActiveScene(), AvailableScenes::Main);
    EXPECT_EQ(world.FindScene("Bootstrap"), nullptr);  // single mode replaced it

    // An additive load leaves Main in the world, unlike the single load above that removed
    // Bootstrap.
    auto battle = service.LoadScene(AvailableScenes::Battle, engine::scene::LoadSceneMode::Additive);
    Await(battle);
    EXPECT_NE(world.FindScene("Main"), nullptr);
    EXPECT_NE(world.FindScene("Battle"), nullptr);
}

TEST_F(SceneServiceTest, AFailedLoadEndsTheTaskWithItsErrorAndSkipsTheCompletion) {
    // The constructor wrote this file, so removing it makes the load itself fail while the scene
    // name stays valid.
    std::filesystem::remove(data / "scenes" / "Battle.json");
    bool completed = false;
    auto battle = service.LoadScene(AvailableScenes::Battle, engine::scene::LoadSceneMode::Additive,
                                    [&] { completed = true; });
    Await(battle);
    EXPECT_THROW(battle.GetResult(), std::exception);
    EXPECT_FALSE(completed);
}

TEST_F(SceneServiceTest, SceneObjectsMoveIntoALoadedSceneByName) {
    auto main = service.LoadScene(AvailableScenes::Main);
    Await(main);
    // The object starts in the persistent scene, so finding it in Main proves the move.
    auto& environment = world.CreateObject("Environment", world.PersistentScene());
    service.MoveSceneObjectToScene(environment, AvailableScenes::Main);
    EXPECT_EQ(&environment.GetScene(), world.FindScene("Main"));
    // Battle exists on disk but was not loaded in this test, and the move does not load it: it
    // throws.
    EXPECT_THROW(service.MoveSceneObjectToScene(environment, AvailableScenes::Battle), std::invalid_argument);
}
