/*
 * Checks how a container picks the arguments it injects and when it injects them. The small types
 * at the top declare their needs in Inject, for the constructor, or ConstructInject, for a method
 * called on an object that already exists. The tests bind instances with telling texts or ids,
 * resolve or inject, and read back which binding arrived. The later tests cover the failures:
 * missing bindings, cycles, a binding without a source and calls made after Start.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/container.h"

using namespace engine;
using di::Container;

namespace {

struct Name {
    std::string text;
};

// The reference is a required dependency and the pointer an optional one: with nothing bound under
// "missing", the pointer arrives as null instead of causing an error.
struct Navigator {
    using Inject = di::Inject<di::Id<Name&, "main">, di::Id<Name*, "missing">>;
    Navigator(Name& n, Name* missing) : name(n), absent(missing) {}
    Name& name;
    Name* absent;
};

struct Templates {
    std::string owner;
};
struct StackManager {
    using Inject = di::Inject<Templates&>;
    explicit StackManager(Templates& t) : templates(t) {}
    Templates& templates;
};
struct QueueManager {
    using Inject = di::Inject<Templates&>;
    explicit QueueManager(Templates& t) : templates(t) {}
    Templates& templates;
};

// A view component: the scene builds it, the container only calls Construct.
struct Component {
    virtual ~Component() = default;
};
// Starts with null pointers, which Construct fills. The counter shows how often injection ran,
// since a repeated call would leave the pointers looking the same.
struct HealthBar : Component {
    using ConstructInject = di::Inject<Name&, Templates*>;
    void Construct(Name& n, Templates* t) {
        name = &n;
        templates = t;
        ++constructs;
    }
    Name* name = nullptr;
    Templates* templates = nullptr;
    int constructs = 0;
};
// Declares no ConstructInject, so there is nothing to inject and MakeInjector returns an empty
// injector for it.
struct Label : Component {};
struct Rage : Component {
    using ConstructInject = di::Inject<Name&>;
    void Contract(Name& n) { name = &n; }
    // Names the method to call when it is not called Construct; the argument types still come from
    // ConstructInject.
    static constexpr auto kConstructMethod = &Rage::Contract;
    Name* name = nullptr;
};

struct Ordered {
    using ConstructInject = di::Inject<std::vector<int>&>;
    explicit Ordered(int id) : _id(id) {}
    // Appends the object's own id, so the shared vector ends up as the order of the calls.
    void Construct(std::vector<int>& order) { order.push_back(_id); }
    int _id;
};

// A service that also has a Construct: both run on Instantiate.
struct Both {
    using Inject = di::Inject<Name&>;
    using ConstructInject = di::Inject<Templates&>;
    explicit Both(Name& n) : name(n) {}
    void Construct(Templates& t) { templates = &t; }
    Name& name;
    Templates* templates = nullptr;
};

// Egg names Chicken in its Inject list before Chicken is defined, so the declaration has to come
// first.
struct Chicken;
struct Egg {
    using Inject = di::Inject<Chicken&>;
    explicit Egg(Chicken&) {}
};
struct Chicken {
    using Inject = di::Inject<Egg&>;
    explicit Chicken(Egg&) {}
};

}  // namespace

TEST(Injection, IdsPickTheirBindingAndAreSeparateFromThePlainOne) {
    Container c;
    c.BindInstance(std::make_unique<Name>(Name{"plain"}));
    c.BindInstance(std::make_unique<Name>(Name{"main"})).WithId("main");
    c.Bind<Navigator>().AsSingle();
    EXPECT_EQ(c.Resolve<Navigator>().name.text, "main");
    EXPECT_EQ(c.Resolve<Navigator>().absent, nullptr);
    EXPECT_EQ(c.Resolve<Name>().text, "plain");
    EXPECT_EQ(c.Resolve<Name>("main").text, "main");
    // An unknown id is an error and does not fall back to the plain binding.
    EXPECT_THROW(c.Resolve<Name>("other"), di::MissingBindingError);
}

TEST(Injection, WhenInjectedIntoLimitsWhoSeesTheBinding) {
    Container c;
    c.BindInstance(std::make_unique<Templates>(Templates{"stack"})).WhenInjectedInto<StackManager>();
    c.Bind<StackManager>().AsSingle();
    c.Bind<QueueManager>().AsSingle();
    EXPECT_EQ(c.Resolve<StackManager>().templates.owner, "stack");
    // The only Templates binding is reserved for StackManager, so QueueManager finds nothing
    // although the type is bound.
    EXPECT_THROW(c.Resolve<QueueManager>(), di::MissingBindingError);
    EXPECT_EQ(c.TryResolve<Templates>(), nullptr);  // not for plain resolves either

    // A general binding serves the others; the conditional one still wins for its target.
    Container child(c, "child");
    child.BindInstance(std::make_unique<Templates>(Templates{"general"}));
    // QueueManager now has two candidates in the same container, and the conditional one must win
    // whichever was bound first or last for other types.
    child.BindInstance(std::make_unique<Templates>(Templates{"queue"})).WhenInjectedInto<QueueManager>();
    child.Bind<QueueManager>().AsSingle();
    EXPECT_EQ(child.Resolve<QueueManager>().templates.owner, "queue");
    EXPECT_EQ(child.Resolve<Templates>().owner, "general");
}

TEST(Injection, ConstructIsCalledWithResolvedArguments) {
    Container c;
    c.BindInstance(std::make_unique<Name>(Name{"hud"}));
    HealthBar bar;
    c.InjectInto(bar);
    EXPECT_EQ(bar.name->text, "hud");
    // No Templates is bound yet, so the pointer parameter receives null.
    EXPECT_EQ(bar.templates, nullptr);

    // The scene holds components through their base and keeps one injector per registered type.
    auto injectBar = di::MakeInjector<HealthBar, Component>();
    auto injectLabel = di::MakeInjector<Label, Component>();
    // Fatal on failure, because the injector is called a few lines below.
    ASSERT_TRUE(injectBar);
    EXPECT_FALSE(injectLabel);
    Component& asBase = bar;
    injectBar(asBase, c);
    // One call came from InjectInto and one from the injector that was given only the base
    // reference.
    EXPECT_EQ(bar.constructs, 2);
    Rage rage;
    c.InjectInto(rage);
    EXPECT_EQ(rage.name, &c.Resolve<Name>());

    // Bound only now: HealthBar above needed it absent, while Both takes it by reference and
    // cannot do without it.
    c.BindInstance(std::make_unique<Templates>());
    auto both = c.Instantiate<Both>();
    EXPECT_EQ(both->name.text, "hud");
    EXPECT_EQ(both->templates, &c.Resolve<Templates>());
}

TEST(Injection, QueuedObjectsAreConstructedDuringStartInQueueOrder) {
    Container c;
    std::vector<int> order;
    c.BindInstance(order);
    Ordered a(1), b(2), d(3);
    // Queued as 2, 1, 3 so that the result differs from the order in which the objects were
    // created.
    c.QueueForInject(b);
    c.QueueForInject(a);
    c.QueueForInject(d);
    // Queueing by itself constructs nothing before Start.
    EXPECT_TRUE(order.empty());
    c.Start();
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));

    Ordered late(4);
    c.QueueForInject(late);  // already started: at once
    EXPECT_EQ(order.back(), 4);
}

TEST(Injection, CircularDependenciesAreReportedWithTheChain) {
    Container c;
    c.Bind<Egg>().AsSingle();
    c.Bind<Chicken>().AsSingle();
    try {
        c.Resolve<Egg>();
        // Reached only if Resolve returned, which would mean the cycle went unnoticed.
        FAIL();
    } catch (const di::CircularDependencyError& e) {
        std::string egg(util::TypeName<Egg>()), chicken(util::TypeName<Chicken>());
        // The chain begins with the type asked for and ends where that type turns up again.
        EXPECT_EQ(std::string(e.what()), "Circular dependency: " + egg + " -> " + chicken + " -> " + egg);
    }

    // The cycle must be found for transient bindings too, where every request asks for a new
    // object and no finished one could end the recursion.
    Container transient;
    transient.Bind<Egg>().AsTransient();
    transient.Bind<Chicken>().AsTransient();
    EXPECT_THROW(transient.Resolve<Chicken>(), di::CircularDependencyError);

    Container self;
    // The shortest cycle: a binding whose source is the same type in the same container.
    self.Bind<Name>().FromResolve<Name>();
    EXPECT_THROW(self.Resolve<Name>(), di::CircularDependencyError);
}

TEST(Injection, MisuseIsAClearError) {
    struct Abstract {
        virtual ~Abstract() = default;
        virtual void F() = 0;
    };
    Container c("project");
    // The bind itself is accepted; the error comes from Start, when the abstract type turns out to
    // have nothing to build it from.
    c.Bind<Abstract>();
    EXPECT_THROW(
        {
            try {
                c.Start();
            } catch (const di::DiError& e) {
                EXPECT_NE(std::string(e.what()).find("has no source"), std::string::npos) << e.what();
                // Rethrown so that the outer check sees the exception; otherwise a Start that
                // threw nothing would look the same as one that did.
                throw;
            }
        },
        di::DiError);

    Container started;
    started.Start();
    // Start closes the container to new bindings, and a second Start is refused as well.
    EXPECT_THROW(started.Bind<Name>(), di::DiError);
    EXPECT_THROW(started.Start(), di::DiError);
}
