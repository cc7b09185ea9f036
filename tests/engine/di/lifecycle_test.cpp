/*
 * Checks when a container creates, initialises, ticks, disposes and deletes the objects it holds.
 * Service writes a line such as "tick 2" to a shared journal for each lifecycle call, and the
 * tests compare the whole journal, so a missing, repeated or misplaced call fails. Creation
 * follows dependencies, initialising and ticking follow binding order, and disposal runs in
 * reverse creation order. The same rules are then checked for borrowed instances, child
 * containers, sub-containers and objects made after Start.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/log/log.h"
#include "engine/loop/main_loop.h"

using namespace engine;
using di::Container;

namespace {

using Journal = std::vector<std::string>;

// Records every lifecycle call; Dispose checks that its dependency has not been disposed yet.
template <int N>
class Service : public di::IInitializable,
                public di::ITickable,
                public di::ILateTickable,
                public di::IDisposable,
                public di::ILateDisposable {
public:
    using Inject = di::Inject<Journal&>;
    explicit Service(Journal& journal) : _journal(journal) { Log("new"); }
    // Writes to the journal as well, so the journal has to outlive every service and, in most
    // tests, the container that owns it.
    ~Service() override { Log("delete"); }
    void Initialize() override { Log("init"); }
    void Tick() override { Log("tick"); }
    void LateTick() override { Log("late-tick"); }
    void Dispose() override {
        Log("dispose");
        disposed = true;
    }
    void LateDispose() override { Log("late-dispose"); }
    // Read by Dependant to find out whether its dependency went first.
    bool disposed = false;

protected:
    void Log(const char* what) { _journal.push_back(std::string(what) + " " + std::to_string(N)); }
    Journal& _journal;
};

// Bound before its dependency, so binding order and creation order differ.
class Dependant : public Service<1> {
public:
    using Inject = di::Inject<Journal&, Service<2>&>;
    // Taking Service<2> by reference forces the container to create it before this object, even
    // though it is bound later.
    Dependant(Journal& journal, Service<2>& dependency) : Service<1>(journal), _dependency(dependency) {}
    void Dispose() override {
        Service<1>::Dispose();
        // The extra line matches no expected journal, so a wrong disposal order shows up as a
        // failed comparison.
        if (_dependency.disposed) _journal.push_back("used a disposed dependency");
    }

private:
    Service<2>& _dependency;
};

struct Plain {
    // Shared by all tests in the program, which is why a test that counts has to reset it first.
    static inline int made = 0;
    Plain() { ++made; }
};

}  // namespace

TEST(Lifecycle, InitialiseTickInBindingOrderDisposeInReverseCreationOrder) {
    // Declared outside the block so that it still exists when the container's destructor makes the
    // services write their "delete" lines.
    Journal journal;
    {
        Container c;
        c.BindInstance(journal);
        c.Bind<Dependant>().AsSingle();
        c.Bind<Service<2>>().AsSingle();
        c.Bind<Service<3>>().AsSingle();
        EXPECT_TRUE(journal.empty());  // nothing is made while installing

        c.Start();
        c.Tick();
        c.LateTick();
        c.Dispose();
        // Marks the end of Dispose in the journal: the "delete" lines must come after it, so
        // Dispose ends the lifecycle but frees nothing.
        journal.push_back("disposed");
    }
    EXPECT_EQ(journal, (Journal{"new 2", "new 1", "new 3",                   // Dependant needs 2 first
                                "init 1", "init 2", "init 3",                // binding order
                                "tick 1", "tick 2", "tick 3",                // binding order
                                "late-tick 1", "late-tick 2", "late-tick 3",
                                "dispose 3", "dispose 1", "dispose 2",       // reverse creation
                                "late-dispose 3", "late-dispose 1", "late-dispose 2", "disposed",
                                "delete 3", "delete 1", "delete 2"}));
}

TEST(Lifecycle, EagerOnlyWhenAskedOrWhenTheTypeHasALifecycle) {
    Plain::made = 0;
    Journal journal;
    Container c;
    c.BindInstance(journal);
    c.Bind<Plain>().AsSingle();
    c.Bind<Service<1>>().AsSingle();  // initialisable: made at start without NonLazy
    c.Start();
    // Plain has no lifecycle interface and nobody resolved it, so Start leaves it unmade.
    EXPECT_EQ(Plain::made, 0);
    EXPECT_EQ(journal, (Journal{"new 1", "init 1"}));

    Container eager;
    eager.Bind<Plain>().AsSingle().NonLazy();
    // NonLazy takes effect at Start, not at the moment of binding.
    EXPECT_EQ(Plain::made, 0);
    eager.Start();
    EXPECT_EQ(Plain::made, 1);
}

TEST(Lifecycle, InterfacesOfOneObjectGetEachCallOnce) {
    Journal journal;
    Container c;
    c.BindInstance(journal);
    // One object is now bound under several interfaces and its own type. Going through the
    // bindings without recognising the shared object would repeat each call.
    c.BindInterfacesAndSelfTo<Service<1>>().AsSingle();
    c.Start();
    c.Tick();
    c.Dispose();
    EXPECT_EQ(journal, (Journal{"new 1", "init 1", "tick 1", "dispose 1", "late-dispose 1"}));
}

TEST(Lifecycle, BorrowedInstancesTakePartButAreNotFreed) {
    Journal journal;
    auto borrowed = std::make_unique<Service<1>>(journal);
    {
        Container c;
        c.BindInstance(journal);
        c.BindInstance(*borrowed);
        // There is no explicit Dispose: leaving the block must still run both disposal phases.
        c.Start();
    }
    // No "delete 1" appears although the container is gone, because the unique_ptr outside still
    // owns the service.
    EXPECT_EQ(journal, (Journal{"new 1", "init 1", "dispose 1", "late-dispose 1"}));
}

TEST(Lifecycle, TicksFollowTheMainLoopUntilDisposed) {
    Journal journal;
    loop::MainLoop loop;
    Container c;
    c.BindInstance(journal);
    c.Bind<Service<1>>().AsSingle();
    // Connecting before Start is allowed; the frames simply have no effect until the container has
    // started.
    c.ConnectTicks(loop);
    loop.StepFrame();  // not started: no ticks
    c.Start();
    loop.StepFrame();
    c.Dispose();
    loop.StepFrame();
    // Three frames were stepped, but only the one between Start and Dispose leaves a tick and a
    // late tick.
    EXPECT_EQ(journal, (Journal{"new 1", "init 1", "tick 1", "late-tick 1", "dispose 1", "late-dispose 1"}));
}

TEST(Lifecycle, AFailingTickIsLoggedAndTheOthersStillTick) {
    struct Throws : di::ITickable {
        void Tick() override { throw std::runtime_error("boom"); }
    };
    Journal journal;
    Container c;
    c.BindInstance(journal);
    // Bound first, so its exception comes before the turn of Service<2>.
    c.Bind<Throws>().AsSingle();
    c.Bind<Service<2>>().AsSingle();
    c.Start();
    // Opened before the tick so that it catches the error logged there.
    log::Capture capture;
    c.Tick();
    EXPECT_TRUE(capture.Contains(log::Level::Error, "boom"));
    EXPECT_EQ(journal.back(), "tick 2");
}

TEST(Lifecycle, ChildrenAreDisposedBeforeTheParentAndAloneWhenAsked) {
    Journal journal;
    Container project;
    project.BindInstance(journal);
    project.Bind<Service<1>>().AsSingle();
    project.Start();

    auto scene = project.CreateChild("Main");
    // The journal is bound only in the project, so the services of the children get it through
    // their parents.
    scene->Bind<Service<2>>().AsSingle();
    scene->Start();
    auto screen = scene->CreateChild("screen");
    screen->Bind<Service<3>>().AsSingle();
    screen->Start();

    screen->Dispose();
    // Dispose has already run the two disposal phases; dropping the container adds only "delete
    // 3".
    screen.reset();
    EXPECT_EQ(journal, (Journal{"new 1", "init 1", "new 2", "init 2", "new 3", "init 3", "dispose 3",
                                "late-dispose 3", "delete 3"}));
    journal.clear();
    project.Dispose();  // the scene still lives: it goes first
    // The phases span the whole tree: every Dispose, child first, comes before the first
    // LateDispose. The containers still exist, so nothing is deleted.
    EXPECT_EQ(journal, (Journal{"dispose 2", "dispose 1", "late-dispose 2", "late-dispose 1"}));
}

TEST(Lifecycle, AChildLeftAliveWhenItsParentDiesIsReportedAndCutOff) {
    auto project = std::make_unique<Container>();
    project->Bind<Plain>().AsSingle();
    Container scene(*project, "Main");
    log::Capture capture;
    // Destroys the parent while the scene still refers to it.
    project.reset();
    EXPECT_TRUE(capture.Contains(log::Level::Error, "before its child container \"Main\""));
    // The link is cleared, so the lookup below ends in an error instead of following a pointer to
    // a destroyed container.
    EXPECT_EQ(scene.Parent(), nullptr);
    EXPECT_THROW(scene.Resolve<Plain>(), di::DiError);
}

namespace {
class IWidget {
public:
    virtual ~IWidget() = default;
};
// The lifecycle comes only from Service<7>; IWidget has none of it, so a binding to IWidget does
// not reveal it.
class Widget : public IWidget, public Service<7> {
public:
    using Service<7>::Service;
};
}  // namespace

TEST(Lifecycle, AnObjectMadeAfterStartIsInitialisedAtOnce) {
    Journal journal;
    Container c;
    c.BindInstance(journal);
    // Built through its interface: the container only learns of the lifecycle when it has the object.
    c.Bind<IWidget>().FromMethod([](Container& owner) -> std::unique_ptr<IWidget> {
        return std::make_unique<Widget>(owner.Resolve<Journal>());
    });
    c.Start();
    // Start has no reason to build the widget early, since the bound type shows no lifecycle.
    EXPECT_TRUE(journal.empty());
    c.Resolve<IWidget>();
    c.Tick();
    // Resolving initialises the object straight away and adds it to the ticking, so the next Tick
    // reaches it.
    EXPECT_EQ(journal, (Journal{"new 7", "init 7", "tick 7"}));
}

TEST(Lifecycle, ASubContainerRunsItsLifecycleAtItsBindingsPlace) {
    Journal journal;
    {
        Container c;
        c.BindInstance(journal);
        c.Bind<Service<1>>().AsSingle();
        // Bound between 1 and 4, which is where the ticks of both inner services must fall.
        c.Bind<Service<2>>().FromSubContainerResolve([](Container& sub) {
            sub.Bind<Service<2>>().AsSingle();
            sub.Bind<Service<3>>().AsSingle();
        });
        c.Bind<Service<4>>().AsSingle();
        c.Start();
        // Makes sure the sub-container exists before the journal is cleared, so that its creation
        // lines stay out of the comparison.
        c.Resolve<Service<2>>();
        journal.clear();
        c.Tick();
        c.Dispose();
    }
    // Ticks go by the place of the binding, disposal by creation: 1 and 4 were made before the
    // sub-container's 2 and 3, so the reverse is 3, 2, 4, 1.
    EXPECT_EQ(journal, (Journal{"tick 1", "tick 2", "tick 3", "tick 4",
                                "dispose 3", "dispose 2", "dispose 4", "dispose 1",
                                "late-dispose 3", "late-dispose 2", "late-dispose 4", "late-dispose 1",
                                "delete 3", "delete 2", "delete 4", "delete 1"}));
}
