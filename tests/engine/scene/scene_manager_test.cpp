/*
 * Drives scene loading and unloading through a real main loop and checks the order of the steps by
 * comparing lines in a shared Journal. The fixture binds that journal in the project container,
 * registers installers that bind small services, and loads JSON scenes from the test data
 * directory. Requests return a SceneOperation at once, and the work happens when the loop runs a
 * frame, so a test has to step the loop before it looks at the result. Scene containers are
 * chained: a battle scene's services resolve from the main scene's container, which decides the
 * order of disposal.
 */
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/loop/main_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/template_reader.h"
#include "test_components.h"

using namespace engine;
using namespace engine::scene;
using namespace scene_test;

namespace {

// Writes its start and its end to the journal, which is how the tests see when a scene container
// is started and disposed.
struct MainService : di::IInitializable, di::IDisposable {
    using Inject = di::Inject<Journal&>;
    explicit MainService(Journal& j) : journal(j) {}
    void Initialize() override { journal.lines.push_back("Initialize MainService"); }
    void Dispose() override { journal.lines.push_back("Dispose MainService"); }
    Journal& journal;
};

// Holds a reference to a service from the parent scene. Its Dispose writes through main, so
// MainService must still be alive at that point; disposing the parent container first would leave
// the reference dangling.
struct BattleService : di::IDisposable {
    using Inject = di::Inject<MainService&>;
    explicit BattleService(MainService& m) : main(m) {}
    void Dispose() override { main.journal.lines.push_back("Dispose BattleService"); }
    MainService& main;
};

struct FromComponent {
    std::string name;
};

// An eager service that builds a view while its container is starting (a toast service made
// from its template): the view must be injected all the same.
struct Spawner {
    using Inject = di::Inject<World&, ComponentRegistry&, di::Container&>;
    // Runs inside the container's own start. Passing that container to Instantiate is what gets
    // the view injected; the null parent makes the panel a root object.
    Spawner(World& world, ComponentRegistry& registry, di::Container& container) {
        TemplateReader reader(REELBOUND_TEST_DATA_DIR, registry);
        view = Instantiate(world, registry, *reader.Load("templates/test_panel.json"), nullptr, &container)
                   .GetComponent<PanelView>();
    }
    PanelView* view = nullptr;
};

// Binds the name of the object it sits on, so a test can tell that the installer component ran and
// on which object.
class TestInstallerComponent : public InstallerComponent {
public:
    void InstallBindings(di::Container& container) override {
        container.Resolve<Journal>().lines.push_back("installer component");
        container.BindInstance(std::make_unique<FromComponent>(FromComponent{GameObject().Name()}));
    }
};

class SceneManagerTest : public ::testing::Test {
protected:
    SceneManagerTest() {
        RegisterTestComponents(components);
        components.Register<TestInstallerComponent>();
        installers.Add("TestMainInstaller", [](di::Container& c, Scene& scene) {
            // extraBindings came first: what they bound is already here.
            c.Resolve<Journal>().lines.push_back("TestMainInstaller sees " + c.Resolve<Greeting>().text);
            // Nothing resolves MainService before the journal is compared, so only NonLazy gets it
            // created and initialized during the load.
            c.Bind<MainService>().AsSingle().NonLazy();
            // The scene's objects exist (inactive ones too) before the installers run.
            EXPECT_NE(scene.Find("CanvasRoot/Popup"), nullptr);
        });
        installers.Add("TestBattleInstaller",
                       [](di::Container& c, Scene&) { c.Bind<BattleService>().AsSingle().NonLazy(); });
        // Records that a scene must name this installer. TestWithoutInstaller does not, which
        // gives the failure expected in the table of bad loads.
        installers.Require("TestMain", "TestMainInstaller");
        installers.Require("TestWithoutInstaller", "TestMainInstaller");
        // Bound at project level, so the containers of all scenes in a test write to the same
        // journal.
        project.BindInstance(journal);
        project.Start();
        world.Connect(loop);
    }

    // The greeting is bound only through extraBindings, so TestMainInstaller can resolve it only
    // if those bindings run before the installers.
    SceneOperation LoadMain() {
        return manager.LoadSceneAsync("TestMain", LoadSceneMode::Single, [this](di::Container& c) {
            journal.lines.push_back("extraBindings");
            c.BindInstance(greeting);
        });
    }
    void Finish(const SceneOperation& op) {
        // The limit stops a stuck load from hanging the test. ASSERT_TRUE returns from this helper
        // only, so after a timeout the calling test still runs on.
        ASSERT_TRUE(loop.RunUntil([&] { return op.IsDone(); }, 10));
        op.ThrowIfFailed();
    }

    // Members are destroyed from the bottom up: manager goes before the world, loop and containers
    // it was given, and journal goes last, so a Dispose during teardown can still write to it.
    Journal journal;
    Greeting greeting{"hello"};
    loop::MainLoop loop;
    ComponentRegistry components;
    InstallerRegistry installers;
    di::Container project;
    World world;
    SceneManager manager{world, loop, components, installers, project, REELBOUND_TEST_DATA_DIR};
};

}  // namespace

TEST_F(SceneManagerTest, LoadBuildsInjectsAndStartsInOrderOneFrameLater) {
    SceneOperation op = LoadMain();
    // The request alone builds nothing; one frame is then enough to finish the load.
    EXPECT_FALSE(op.IsDone());
    EXPECT_EQ(world.FindScene("TestMain"), nullptr);
    loop.StepFrame();
    ASSERT_TRUE(op.IsDone());
    op.ThrowIfFailed();

    Scene& scene = manager.GetActiveScene();
    EXPECT_EQ(scene.Name(), "TestMain");
    EXPECT_EQ(world.Scenes().size(), 1u) << "the empty start-up scene is replaced";
    // Bindings come first, then injection, then service start, then Awake. Popup has a Construct
    // line but no Awake line: injection reaches inactive objects, while Awake waits until they are
    // activated.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"extraBindings", "TestMainInstaller sees hello",
                                                       "installer component", "Construct Menu", "Construct Popup",
                                                       "Initialize MainService", "Awake Menu"}));
    di::Container* container = manager.ContainerOf("TestMain");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(scene.Container(), container);
    EXPECT_EQ(container->Resolve<FromComponent>().name, "CanvasRoot");

    auto* menu = scene.Find("CanvasRoot/Menu")->GetComponent<PanelView>();
    EXPECT_EQ(menu->greeting, &greeting);
    ASSERT_NE(menu->label, nullptr);
    EXPECT_EQ(menu->label->text, "Play");
    EXPECT_NE(scene.Find("Badge"), nullptr);
    // Passing true counts inactive objects as well, so both Menu and Popup are found.
    EXPECT_EQ(scene.FindComponents<PanelView>(true).size(), 2u);
}

TEST_F(SceneManagerTest, ViewsBuiltByEagerServicesDuringStartAreInjected) {
    SceneOperation op = manager.LoadSceneAsync("TestMain", LoadSceneMode::Single, [this](di::Container& c) {
        c.BindInstance(greeting);
        // Spawner asks for the world and the registry, which the fixture does not bind itself, so
        // this load has to supply them before the eager service is created.
        c.BindInstance(world);
        c.BindInstance(components);
        c.Bind<Spawner>().AsSingle().NonLazy();
    });
    Finish(op);
    PanelView* view = manager.ContainerOf("TestMain")->Resolve<Spawner>().view;
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->greeting, &greeting);
    EXPECT_EQ(&view->GameObject().GetScene(), world.FindScene("TestMain")) << "made in the scene being loaded";
}

TEST_F(SceneManagerTest, AdditiveSceneResolvesFromItsParentAndGoesFirstOnUnload) {
    Finish(LoadMain());
    SceneOperation battle = manager.LoadSceneAsync("TestBattle", LoadSceneMode::Additive);
    Finish(battle);
    EXPECT_EQ(manager.GetActiveScene().Name(), "TestMain") << "an additive load keeps the active scene";
    di::Container* battleContainer = manager.ContainerOf("TestBattle");
    ASSERT_NE(battleContainer, nullptr);
    EXPECT_EQ(battleContainer->Parent(), manager.ContainerOf("TestMain"));
    // The battle container has no MainService binding of its own. Equal addresses show that the
    // lookup went up to the parent and that no second instance was made.
    EXPECT_EQ(&battleContainer->Resolve<BattleService>().main, &battleContainer->Resolve<MainService>());

    // Loading the same scene twice is refused.
    SceneOperation again = manager.LoadSceneAsync("TestBattle", LoadSceneMode::Additive);
    {
        log::Capture capture;
        loop.StepFrame();
        EXPECT_TRUE(again.Failed());
        EXPECT_TRUE(capture.Contains(log::Level::Error, "already loaded"));
    }

    // Drops the lines written while loading, so that only the disposals remain to compare.
    journal.lines.clear();
    log::Capture capture;
    SceneOperation unload = manager.UnloadSceneAsync("TestMain");
    Finish(unload);
    EXPECT_TRUE(capture.Contains(log::Level::Warning, "Unloading scene \"TestBattle\" first"));
    // TestMain was asked for, but TestBattle hangs under its container and is unloaded first, so
    // BattleService is gone before the MainService it refers to.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"Dispose BattleService", "Dispose MainService"}));
    EXPECT_EQ(manager.ContainerOf("TestBattle"), nullptr);
    EXPECT_EQ(world.FindScene("TestMain"), nullptr);
    // The world still has an active scene after the last one closes: it falls back to an empty
    // one.
    EXPECT_EQ(world.ActiveScene().Name(), "Untitled");
}

TEST_F(SceneManagerTest, SingleLoadReplacesEverySceneButKeepsPersistentObjects) {
    Finish(LoadMain());
    Finish(manager.LoadSceneAsync("TestBattle", LoadSceneMode::Additive));
    SceneObject& quit = world.CreateObject("QuitProvider");
    manager.DontDestroyOnLoad(quit);
    Ref<SceneObject> quitRef(quit);
    Ref<SceneObject> menuRef(world.FindScene("TestMain")->Find("CanvasRoot/Menu"));

    // A Single load of a scene that is already loaded replaces it, whereas the additive repeat in
    // the previous test is refused.
    Finish(LoadMain());
    EXPECT_TRUE(quitRef);
    EXPECT_FALSE(menuRef) << "the old scene's objects are gone, a new copy was built";
    EXPECT_EQ(world.Scenes().size(), 1u);
    EXPECT_EQ(manager.ContainerOf("TestBattle"), nullptr);
    EXPECT_NE(world.FindScene("TestMain")->Find("CanvasRoot/Menu"), nullptr);

    // Moving an object into a loaded scene makes it go with that scene.
    SceneObject& env = world.CreateObject("Environment", world.PersistentScene());
    Ref<SceneObject> envRef(env);
    // Env starts in the persistent scene and would outlive the unload below, as quit does; the
    // move ties it to TestMain.
    manager.MoveGameObjectToScene(env, *world.FindScene("TestMain"));
    Finish(manager.UnloadSceneAsync("TestMain"));
    EXPECT_FALSE(envRef);
    EXPECT_TRUE(quitRef);
}

TEST_F(SceneManagerTest, FailedLoadsLeaveNoSceneAndNameTheProblem) {
    struct Case {
        const char* scene;
        LoadSceneMode mode;
        const char* fragment;
    };
    // TestOrphan appears twice because the load mode decides the message: additive finds no parent
    // container to use, and single may not have one. Nothing else is loaded when a case runs, as
    // each earlier one failed.
    const Case cases[] = {
        {"TestBrokenInstaller", LoadSceneMode::Additive, "scenes/TestBrokenInstaller.json: unknown installer \"NoSuchInstaller\""},
        {"TestBrokenField", LoadSceneMode::Additive,
         "scenes/TestBrokenField.json: /objects/0/components/0/fields/text: expected a string, found 5 (object 'Root', "
         "component TestLabel)"},
        {"TestHugeNumber", LoadSceneMode::Additive, "scenes/TestHugeNumber.json: /objects/0/position/1: not valid JSON"},
        {"TestWithoutInstaller", LoadSceneMode::Additive,
         "scenes/TestWithoutInstaller.json: /installers: the scene must name the installer \"TestMainInstaller\""},
        {"TestOrphan", LoadSceneMode::Additive, "parent container \"TestMain\" is neither"},
        {"TestOrphan", LoadSceneMode::Single, "cannot hang under the container \"TestMain\""},
        {"NoSuchScene", LoadSceneMode::Additive, "scenes/NoSuchScene.json: cannot open"},
        {"../escape", LoadSceneMode::Additive, "is not a scene name"},
    };
    for (const Case& c : cases) {
        log::Capture capture;
        SceneOperation op = manager.LoadSceneAsync(c.scene, c.mode);
        loop.StepFrame();
        ASSERT_TRUE(op.IsDone());
        ASSERT_TRUE(op.Failed()) << c.scene;
        try {
            op.ThrowIfFailed();
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
        // The same text must reach both the exception, for a caller that checks the operation, and
        // the error log, for one that does not.
        EXPECT_TRUE(capture.Contains(log::Level::Error, c.fragment));
        EXPECT_EQ(world.FindScene(c.scene), nullptr);
    }
    // Unloading a scene that is not loaded is reported through the operation, not thrown from the
    // call.
    SceneOperation unload = manager.UnloadSceneAsync("TestMain");
    loop.StepFrame();
    EXPECT_TRUE(unload.Failed());
}
