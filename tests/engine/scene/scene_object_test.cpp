/*
 * Exercises scene objects and components directly against a World, without scene files. Most tests
 * attach Recorder components that append "name:Hook" to a Log, run frames or change the hierarchy,
 * and compare the whole list, so a missing, repeated or misplaced hook shows up. Tests about
 * frames connect the world to a MainLoop first; the others call the world directly and see the
 * hooks at once. Ref handles show when an object or component is really freed, as opposed to only
 * queued for destruction. A Log is declared before its World because teardown can still write to
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/loop/main_loop.h"
#include "engine/scene/world.h"

using namespace engine;
using namespace engine::scene;

namespace {

struct Log {
    std::vector<std::string> lines;
};

// Records every hook it receives as "name:Hook".
class Recorder : public Component {
public:
    Recorder() = default;
    Recorder(Log& log, std::string name) : log(&log), name(std::move(name)) {}
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update(float) override { Write("Update"); }
    void LateUpdate(float) override { Write("LateUpdate"); }
    void FixedUpdate(float) override { Write("FixedUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

    void Write(const char* hook) {
        // A default-made Recorder has no log and stays silent. The pointer is not owned, so the
        // Log must outlive the component.
        if (log) log->lines.push_back(name + ":" + hook);
    }
    Log* log = nullptr;
    std::string name;
};

class Base : public Component {};
class Derived : public Base {};
class Other : public Component {};

// A component whose second base sits at an offset inside it.
struct Greeter {
    virtual ~Greeter() = default;
    virtual int Hello() const = 0;
};
// The array takes up room ahead of the second base of PaddedGreeter, so a Greeter pointer and a
// Component pointer to the same object hold different addresses.
class Padded : public Component {
    double _pad[3]{};
};
class PaddedGreeter : public Padded, public Greeter {
public:
    int Hello() const override { return 7; }
};

// No per-frame hook: must never be put on a phase list.
class Quiet : public Component {
public:
    void OnEnable() override { ++enables; }
    int enables = 0;
};

class Hidden : public Component {
    void Update(float) override {}  // a non-public override still counts
};

}  // namespace

TEST(SceneObject, GetComponentFindsDerivedTypesAndSkipsInactiveUnlessAsked) {
    World world;
    SceneObject& root = world.CreateObject("Root");
    SceneObject& off = root.CreateChild("Off");
    SceneObject& deep = off.CreateChild("Deep");
    SceneObject& on = root.CreateChild("On");
    Derived& hidden = deep.AddComponent<Derived>();
    Derived& visible = on.AddComponent<Derived>();
    Other& rootOther = root.AddComponent<Other>();
    Other& offOther = off.AddComponent<Other>();
    // Deep stays active itself but is now inactive in the hierarchy, so default searches from Root
    // must skip it along with Off.
    off.SetActive(false);

    // GetComponent looks at the object itself only; the Derived components sit on descendants.
    EXPECT_EQ(root.GetComponent<Base>(), nullptr);
    EXPECT_EQ(on.GetComponent<Base>(), &visible);
    EXPECT_EQ(root.GetComponentInChildren<Base>(), &visible);
    EXPECT_EQ(root.GetComponentInChildren<Base>(true), &hidden);
    EXPECT_EQ(root.GetComponentsInChildren<Base>().size(), 1u);
    // The order is depth first: Deep, under the first child Off, comes before the second child On.
    EXPECT_EQ(root.GetComponentsInChildren<Base>(true), (std::vector<Base*>{&hidden, &visible}));
    // The upward search passes over the inactive Off and reaches Root. With true, the nearer
    // component on Off wins.
    EXPECT_EQ(deep.GetComponentInParent<Other>(), &rootOther);
    EXPECT_EQ(deep.GetComponentInParent<Other>(true), &offOther);
    EXPECT_EQ(world.ActiveScene().FindComponent<Derived>(true), &hidden);

    Other& added = deep.GetOrAddComponent<Other>();
    EXPECT_EQ(&deep.GetOrAddComponent<Other>(), &added);
    // The first GetOrAddComponent added one Other beside the existing Derived and the second
    // returned it, so two components remain, not three.
    EXPECT_EQ(deep.GetComponents<Component>().size(), 2u);
    EXPECT_EQ(deep.GetComponent<Other>(), &added);
}

// Look-ups are remembered per concrete type: every later answer must be the first one, for a base,
// for a second base at an offset, and for a type the component is not.
TEST(SceneObject, RepeatedLookupsAnswerAsTheFirstForEachConcreteType) {
    World world;
    SceneObject& a = world.CreateObject("A");
    SceneObject& b = world.CreateObject("B");
    PaddedGreeter& greeter = a.AddComponent<PaddedGreeter>();
    Other& other = b.AddComponent<Other>();
    for (int round = 0; round < 3; ++round) {
        // The static_cast shifts the address to the Greeter part. A lookup that returned the
        // unshifted pointer would fail here, before Hello is called through it.
        ASSERT_EQ(a.GetComponent<Greeter>(), static_cast<Greeter*>(&greeter)) << "round " << round;
        EXPECT_EQ(a.GetComponent<Greeter>()->Hello(), 7);
        EXPECT_EQ(a.GetComponent<Padded>(), &greeter);
        EXPECT_EQ(a.GetComponent<Other>(), nullptr);
        EXPECT_EQ(b.GetComponent<Greeter>(), nullptr);
        EXPECT_EQ(b.GetComponent<Padded>(), nullptr);
        EXPECT_EQ(b.GetComponent<Other>(), &other);
    }
}

TEST(SceneObject, ActivationRunsHooksInOrderAndFollowsTheHierarchy) {
    Log log;  // outlives the world: teardown still writes OnDestroy
    World world;
    SceneObject& parent = world.CreateObject("P");
    parent.SetActive(false);
    SceneObject& child = parent.CreateChild("C");
    child.AddComponent<Recorder>(log, "c");
    EXPECT_TRUE(log.lines.empty()) << "no Awake on an inactive object";
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());

    parent.SetActive(true);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    log.lines.clear();

    auto& rec = *child.GetComponent<Recorder>();
    rec.SetEnabled(false);
    rec.SetEnabled(false);
    child.SetActive(false);
    rec.SetEnabled(true);  // object inactive: no hook yet
    child.SetActive(true);
    parent.SetActive(false);
    // Only real changes of state give a hook. Disabling gives OnDisable; the repeat,
    // SetActive(false) on an already disabled component and enabling under an inactive object give
    // nothing; SetActive(true) gives OnEnable, and the parent's deactivation OnDisable. Awake does
    // not run a second time.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"c:OnDisable", "c:OnEnable", "c:OnDisable"}));
}

TEST(SceneObject, PerFrameHooksOnlyForComponentsThatOverrideThem) {
    Log log;
    loop::MainLoop loop;
    World world;
    world.Connect(loop);
    SceneObject& o = world.CreateObject("O");
    o.AddComponent<Quiet>();
    o.AddComponent<Hidden>();
    // The one entry is Hidden, found through its private override; Quiet adds nothing to the three
    // lists.
    EXPECT_EQ(world.UpdateListSize(), 1u);
    EXPECT_EQ(world.LateUpdateListSize(), 0u);
    EXPECT_EQ(world.FixedUpdateListSize(), 0u);

    o.AddComponent<Recorder>(log, "r");
    loop.Frame(0.02);  // exactly one fixed step
    // Awake and OnEnable run inside AddComponent. Start waits for the frame and comes before even
    // the first FixedUpdate.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:FixedUpdate", "r:Update",
                                                   "r:LateUpdate"}));
    o.SetActive(false);
    // An inactive object's components leave the phase list, so they cost nothing per frame.
    EXPECT_EQ(world.UpdateListSize(), 0u);
}

namespace {

// Adds a recorder to its object and removes another component during its Update.
class Mutator : public Component {
public:
    void Update(float) override {
        ++updates;
        // The changes are made once, on the first call, while the world is in the middle of its
        // Update pass. The order add, remove, disable sets the order of the expected lines.
        if (updates == 1) {
            added = &GameObject().AddComponent<Recorder>(*log, "added");
            if (victim) DestroyImmediate(*victim);
            if (disableMe) SetEnabled(false);
        }
    }
    Log* log = nullptr;
    Component* victim = nullptr;
    bool disableMe = false;
    Recorder* added = nullptr;
    int updates = 0;
};

}  // namespace

TEST(SceneObject, ComponentsAddedOrRemovedDuringUpdateAreSafe) {
    Log log;
    loop::MainLoop loop;
    World world;
    world.Connect(loop);
    SceneObject& o = world.CreateObject("O");
    auto& m = o.AddComponent<Mutator>();
    auto& victim = o.AddComponent<Recorder>(log, "victim");
    m.log = &log;
    m.victim = &victim;
    m.disableMe = true;
    // Removes the Awake and OnEnable lines that adding the victim wrote.
    log.lines.clear();

    // Short frames: no fixed step gets in the way of the order under test.
    loop.Frame(0.001);
    // The victim is removed before its Update; the new one starts before its first call.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"victim:Start", "added:Awake", "added:OnEnable", "victim:OnDisable",
                                                   "victim:OnDestroy", "added:Start", "added:LateUpdate"}));
    log.lines.clear();
    loop.Frame(0.001);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"added:Update", "added:LateUpdate"}));
    EXPECT_EQ(m.updates, 1) << "disabled itself during its first Update";
}

TEST(SceneObject, DestroyWaitsForTheEndOfTheFrame) {
    Log log;
    loop::MainLoop loop;
    World world;
    world.Connect(loop);
    SceneObject& parent = world.CreateObject("P");
    parent.AddComponent<Recorder>(log, "p");
    SceneObject& child = parent.CreateChild("C");
    child.AddComponent<Recorder>(log, "c");
    Ref<SceneObject> parentRef(parent), childRef(child);
    log.lines.clear();

    Destroy(child);
    Destroy(parent);  // the child goes with it; the first request must not free it twice
    Destroy(parent);
    // Both objects are still alive after three requests, because Destroy only queues them.
    EXPECT_TRUE(parentRef && childRef);
    loop.Frame(0.001);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    // Still updated in the frame of the request; the child goes first, as it was queued first.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"p:Start", "c:Start", "p:Update", "c:Update", "p:LateUpdate",
                                                   "c:LateUpdate", "c:OnDisable", "c:OnDestroy", "p:OnDisable",
                                                   "p:OnDestroy"}));
    EXPECT_EQ(world.ActiveScene().RootCount(), 0u);
}

TEST(SceneObject, TheWorldCountsEveryLiveObjectWhereverItLivesUntilItIsFreed) {
    loop::MainLoop loop;
    World world;
    world.Connect(loop);
    SceneObject& parent = world.CreateObject("P");
    // G is inactive and two levels down, to show that the count depends on neither.
    parent.CreateChild("C").CreateChild("G").SetActive(false);
    Scene& other = world.CreateScene("Other");
    world.CreateObject("O", other);
    world.DontDestroyOnLoad(world.CreateObject("Kept"));
    // P, C, G, O and Kept make five, spread over the active, the other and the persistent scene.
    EXPECT_EQ(world.ObjectCount(), 5u);

    Destroy(parent);
    EXPECT_EQ(world.ObjectCount(), 5u) << "a queued destruction still holds its objects";
    loop.StepFrame();
    // P took C and G with it, 5 - 3 = 2. Closing the other scene then frees O and leaves Kept.
    EXPECT_EQ(world.ObjectCount(), 2u);
    world.CloseScene(other);
    EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST(SceneObject, DestroyedParentTakesChildrenWithOnDisableThenOnDestroy) {
    Log log;  // outlives the world: teardown still writes OnDestroy
    World world;
    SceneObject& parent = world.CreateObject("P");
    parent.AddComponent<Recorder>(log, "p");
    parent.CreateChild("C").AddComponent<Recorder>(log, "c");
    SceneObject& inactive = parent.CreateChild("I");
    inactive.SetActive(false);
    inactive.AddComponent<Recorder>(log, "never-awake");
    log.lines.clear();
    DestroyImmediate(parent);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"p:OnDisable", "c:OnDisable", "c:OnDestroy", "p:OnDestroy"}));
}

TEST(SceneObject, DestroyingAComponentIsDeferredAndHidesIt) {
    loop::MainLoop loop;
    World world;
    world.Connect(loop);
    SceneObject& o = world.CreateObject("O");
    Other& other = o.AddComponent<Other>();
    Ref<Other> ref(other);
    Destroy(other);
    EXPECT_TRUE(ref);
    // A component queued for destruction is hidden from lookups at once, although the Ref shows it
    // is still allocated until the frame ends.
    EXPECT_EQ(o.GetComponent<Other>(), nullptr);
    loop.StepFrame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.ComponentCount(), 0u);
}

TEST(SceneObject, PersistentObjectsLiveOutsideTheLoadedScenes) {
    World world;
    SceneObject& quit = world.CreateObject("QuitProvider");
    SceneObject& child = quit.CreateChild("Inner");
    world.DontDestroyOnLoad(child);  // moves the whole root
    EXPECT_EQ(&quit.GetScene(), &world.PersistentScene());
    world.CloseScene(world.ActiveScene());
    EXPECT_EQ(world.PersistentScene().Find("QuitProvider/Inner"), &child);
    EXPECT_EQ(world.ActiveScene().Name(), "Untitled");
    // DontDestroyOnLoad accepts a child and moves its root, but MoveToScene refuses an object that
    // has a parent.
    EXPECT_THROW(world.MoveToScene(child, world.ActiveScene()), std::invalid_argument);
}

namespace {
class Thrower : public Component {
public:
    void Update(float) override { throw std::runtime_error("bad frame"); }
};
}  // namespace

TEST(SceneObject, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    Log log;
    loop::MainLoop loop;
    World world;
    world.Connect(loop);
    SceneObject& o = world.CreateObject("Boss");
    o.AddComponent<Thrower>();
    // Added after the Thrower on the same object, so its LateUpdate line shows that the exception
    // did not end the frame.
    o.AddComponent<Recorder>(log, "after");
    log::Capture capture;
    loop.Frame(0.001);
    // The message names the hook, the component type, the object and the exception text.
    EXPECT_TRUE(capture.Contains(log::Level::Error, "Update of (anonymous namespace)::Thrower on 'Boss' failed: bad frame"))
        << (capture.Lines().empty() ? "" : capture.Lines().front().text);
    EXPECT_EQ(log.lines.back(), "after:LateUpdate");
}
