/*
 * Checks the dependency injection container: bindings say which type serves which contracts, and
 * Resolve builds an object by first resolving the types its Inject list names. The tests cover
 * shared and transient lifetimes, ids, child containers that fall back to their parent, and the
 * errors for missing or duplicate bindings. The last two read back the records of bindings and
 * queued injections. The small types at the top are the graph most tests build from.
 */
#include "engine/di/container.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/log.h"

using namespace engine;
using di::Container;

namespace {

struct Config {
    // The default shows up as "hello 7" where a test binds an unmodified Config.
    int value = 7;
};

class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

class IFarewell {
public:
    virtual ~IFarewell() = default;
    virtual std::string Bye() const = 0;
};

// Inject must list the constructor's parameter types in order. Interfaces names the contracts that
// BindInterfacesTo and BindInterfacesAndSelfTo register.
class Greeter : public IGreeter, public IFarewell {
public:
    using Inject = di::Inject<const Config&>;
    using Interfaces = di::Interfaces<IGreeter, IFarewell>;
    explicit Greeter(const Config& config) : _config(config) {}
    std::string Greet() const override { return "hello " + std::to_string(_config.value); }
    std::string Bye() const override { return "bye"; }

private:
    // Held by reference, so the Config must outlive the greeter.
    const Config& _config;
};

struct Counter {
    // Shared by the whole test process and not reset, so tests may compare ids with each other but
    // not with fixed numbers.
    static inline int made = 0;
    Counter() { ++made; }
    // Member initialisers run before the constructor's body, so this takes the count before the
    // increment: the first Counter gets 0, the second 1.
    int id = made;
};

// Needs a greeter and takes an optional one that nobody binds.
struct Consumer {
    using Inject = di::Inject<IGreeter&, Counter&, IFarewell*, di::Container&>;
    // A reference is a required dependency, while a pointer is optional and arrives null when
    // nothing is bound. The Container& parameter receives the container doing the resolving,
    // without a binding for it.
    Consumer(IGreeter& g, Counter& c, IFarewell* f, di::Container& owner) : greeter(g), counter(c), farewell(f), container(owner) {}
    IGreeter& greeter;
    Counter& counter;
    IFarewell* farewell;
    di::Container& container;
};

}  // namespace

TEST(Container, BindsSelfAndResolvesConstructorDependencies) {
    Container c;
    Config config{3};
    c.BindInstance(config);
    c.Bind<IGreeter>().To<Greeter>().AsSingle();
    c.Bind<Counter>().AsSingle();
    c.Bind<Consumer>().AsSingle();
    c.Start();

    Consumer& consumer = c.Resolve<Consumer>();
    EXPECT_EQ(consumer.greeter.Greet(), "hello 3");
    EXPECT_EQ(consumer.farewell, nullptr);
    EXPECT_EQ(&consumer.container, &c);
    EXPECT_EQ(&c.Resolve<Consumer>(), &consumer);
    EXPECT_EQ(&c.Resolve<Config>(), &config);  // borrowed, not copied
}

TEST(Container, InterfacesAndSelfShareOneInstance) {
    Container c;
    // Passing a unique_ptr hands the object over, unlike the reference form above, which borrows
    // it.
    c.BindInstance(std::make_unique<Config>());
    c.BindInterfacesAndSelfTo<Greeter>().AsSingle();
    // The id keeps this statement apart from the one before; the same contract bound twice without
    // one is a duplicate.
    c.Bind<IGreeter, IFarewell>().To<Greeter>().WithId("second").AsSingle();

    Greeter& self = c.Resolve<Greeter>();
    EXPECT_EQ(static_cast<Greeter*>(&c.Resolve<IGreeter>()), &self);
    // An IFarewell pointer refers to Greeter's second base, at a different address from the
    // object's start, so it is cast back before comparing.
    EXPECT_EQ(dynamic_cast<Greeter*>(&c.Resolve<IFarewell>()), &self);

    // A second statement is a second instance, itself shared by its contracts.
    auto* second = dynamic_cast<Greeter*>(&c.Resolve<IGreeter>("second"));
    EXPECT_NE(second, &self);
    EXPECT_EQ(dynamic_cast<Greeter*>(&c.Resolve<IFarewell>("second")), second);
}

TEST(Container, BindInterfacesToHidesTheConcreteType) {
    Container c;
    c.BindInstance(std::make_unique<Config>());
    c.BindInterfacesTo<Greeter>().AsSingle();
    EXPECT_EQ(c.Resolve<IGreeter>().Greet(), "hello 7");
    EXPECT_FALSE(c.HasBinding<Greeter>());
    // TryResolve answers a missing binding with null where Resolve would throw.
    EXPECT_EQ(c.TryResolve<Greeter>(), nullptr);
}

TEST(Container, TransientMakesOnePerResolveSingleOnlyOne) {
    Container c;
    c.Bind<Counter>().AsTransient();
    c.Bind<Config>().AsSingle();
    Counter& a = c.Resolve<Counter>();
    Counter& b = c.Resolve<Counter>();
    EXPECT_NE(&a, &b);
    // Different ids confirm that the constructor ran twice.
    EXPECT_NE(a.id, b.id);
    EXPECT_EQ(&c.Resolve<Config>(), &c.Resolve<Config>());
}

TEST(Container, ChildShadowsParentAndResolvesTheRestFromIt) {
    Container project;
    Config projectConfig{1};
    project.BindInstance(projectConfig);
    project.Bind<Counter>().AsSingle();

    Container scene(project, "Main");
    Config sceneConfig{2};
    scene.BindInstance(sceneConfig);
    scene.Bind<IGreeter>().To<Greeter>().AsSingle();

    EXPECT_EQ(scene.Resolve<IGreeter>().Greet(), "hello 2");
    // The scene has no Counter binding, so the project makes the object and both containers return
    // the same one.
    EXPECT_EQ(&scene.Resolve<Counter>(), &project.Resolve<Counter>());
    EXPECT_EQ(&project.Resolve<Config>(), &projectConfig);
    // Lookup goes from child to parent only, so the scene's greeter stays invisible to the
    // project.
    EXPECT_THROW(project.Resolve<IGreeter>(), di::MissingBindingError);

    Container battle(scene, "Battle");
    // The nearest ancestor wins: the battle finds the scene's Config before the project's.
    EXPECT_EQ(&battle.Resolve<Config>(), &sceneConfig);
    EXPECT_EQ(&battle.Resolve<Counter>(), &project.Resolve<Counter>());
}

namespace {
// Its one dependency is left unbound, so the lookup fails while this type is being built and the
// message can name both types.
struct NeedsGreeter {
    using Inject = di::Inject<IGreeter&>;
    explicit NeedsGreeter(IGreeter&) {}
};
}  // namespace

TEST(Container, ErrorsNameTheTypes) {
    Container c("scene");
    c.Bind<NeedsGreeter>();
    try {
        c.Resolve<NeedsGreeter>();
        FAIL();
    } catch (const di::MissingBindingError& e) {
        std::string text = e.what();
        // The fragments are searched for separately, which leaves the wording between them free to
        // change.
        EXPECT_NE(text.find("No binding for " + std::string(util::TypeName<IGreeter>())), std::string::npos) << text;
        EXPECT_NE(text.find("a dependency of " + std::string(util::TypeName<NeedsGreeter>())), std::string::npos)
            << text;
        EXPECT_NE(text.find("\"scene\""), std::string::npos) << text;
    }

    Container dup("project");
    dup.Bind<Config>();
    dup.Bind<Config>();
    try {
        // Binding twice is accepted at first; the clash surfaces in Start, and again in Resolve
        // below even though Start has already failed.
        dup.Start();
        FAIL();
    } catch (const di::DuplicateBindingError& e) {
        EXPECT_NE(std::string(e.what()).find("Duplicate binding for " + std::string(util::TypeName<Config>())),
                  std::string::npos)
            << e.what();
    }
    EXPECT_THROW(dup.Resolve<Config>(), di::DuplicateBindingError);
}

// The composition test reads this record: each call one entry, in call order, with the concrete
// type and the contracts in the order they were named; the parent's bindings are not a child's.
TEST(Container, BindingsListEachCallInOrderWithItsTypeAndContracts) {
    struct Product {};
    struct ProductFactory : di::PlaceholderFactory<Product> {};
    Container c;
    Config config;
    c.BindInstance(config);
    c.BindInterfacesAndSelfTo<Greeter>().AsSingle();
    c.Bind<IGreeter>().To<Greeter>().WithId("second");
    // The concrete type is known only inside the sub-container, so the outer record shows
    // IFarewell as both type and contract, and the inner binding is not listed.
    c.Bind<IFarewell>().FromSubContainerResolve([](Container& sub) { sub.Bind<IFarewell>().To<Greeter>(); });
    c.BindFactory<ProductFactory>();
    auto child = c.CreateChild("scene");
    child->Bind<Counter>();

    struct Row {
        std::string_view type;
        std::vector<std::string_view> contracts;
        std::string_view id;
    };
    // For BindInterfacesAndSelfTo the interfaces come first, in the order of Greeter's Interfaces
    // list, and the type itself last.
    const std::vector<Row> expected{
        {util::TypeName<Config>(), {util::TypeName<Config>()}, ""},
        {util::TypeName<Greeter>(),
         {util::TypeName<IGreeter>(), util::TypeName<IFarewell>(), util::TypeName<Greeter>()},
         ""},
        {util::TypeName<Greeter>(), {util::TypeName<IGreeter>()}, "second"},
        {util::TypeName<IFarewell>(), {util::TypeName<IFarewell>()}, ""},
        {util::TypeName<ProductFactory>(), {util::TypeName<ProductFactory>()}, ""},
    };
    const auto records = c.Bindings();
    ASSERT_EQ(records.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].type, expected[i].type);
        EXPECT_EQ(records[i].contracts, expected[i].contracts);
        EXPECT_EQ(records[i].id, expected[i].id);
    }
    ASSERT_EQ(child->Bindings().size(), 1u);
    EXPECT_EQ(child->Bindings()[0].type, util::TypeName<Counter>());
}

namespace {
// Injected after construction: ConstructInject lists the arguments for Construct, which the
// container calls on an object it did not create. The null pointer shows whether that has
// happened.
struct First {
    using ConstructInject = di::Inject<Config&>;
    void Construct(Config& c) { config = &c; }
    Config* config = nullptr;
};
// Inherits Construct and its list, and differs only in type name, so the two entries in the queue
// can be told apart.
struct Second : First {};
}  // namespace

// The objects queued for injection are listed in the order they are injected; one handed over
// after the start is injected at once and not listed.
TEST(Container, QueuedInjectionsListTheQueueInOrder) {
    Container c;
    Config config;
    c.BindInstance(config);
    First first, late;
    Second second;
    // Second is queued before First, the reverse of their declaration, so the expected list can
    // only reflect the order of the calls.
    c.QueueForInject(second);
    c.QueueForInject(first);
    c.Start();
    c.QueueForInject(late);
    EXPECT_EQ(c.QueuedInjections(), (std::vector<std::string_view>{util::TypeName<Second>(), util::TypeName<First>()}));
    EXPECT_EQ(late.config, &config);
    EXPECT_EQ(first.config, &config);
}
