/*
 * Checks that factories bound in a container build objects from two sets of arguments:
 * dependencies the container resolves and values the caller passes to Create. One test reaches a
 * placeholder factory through a service that keeps a reference to it. The other swaps the default
 * construction for a factory class or a lambda, because an interface cannot be constructed by
 * itself. Each product carries a number taken from the bound Balance, so the expected values show
 * that injection took place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/container.h"

using namespace engine;
using di::Container;

namespace {

struct Balance {
    int health = 100;
};

// Injected dependencies first, then the factory's runtime arguments.
struct Team {
    using Inject = di::Inject<Balance&>;
    Team(Balance& balance, std::vector<std::string> units, int level)
        : health(balance.health * level), units(std::move(units)) {}
    int health;
    std::vector<std::string> units;
};
class TeamFactory : public di::PlaceholderFactory<Team, std::vector<std::string>, int> {};

struct Spawner {
    using Inject = di::Inject<TeamFactory&>;
    explicit Spawner(TeamFactory& f) : factory(f) {}
    TeamFactory& factory;
};

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual std::string Execute() = 0;
};
struct NamedCommand : ICommand {
    explicit NamedCommand(std::string n) : name(std::move(n)) {}
    std::string Execute() override { return name; }
    std::string name;
};
struct CommandFactory {
    using Inject = di::Inject<Balance&>;
    explicit CommandFactory(Balance& b) : balance(b) {}
    // Ends the name with the injected health, so "open" with a health of 5 becomes "open5".
    std::unique_ptr<ICommand> Create(const std::string& name) {
        return std::make_unique<NamedCommand>(name + std::to_string(balance.health));
    }
    Balance& balance;
};
using CommandByName = di::PlaceholderFactory<ICommand, const std::string&>;

}  // namespace

TEST(Factory, CreatesNewObjectsWithInjectedDependenciesAndArguments) {
    Container c;
    c.BindInstance(std::make_unique<Balance>());
    c.BindFactory<TeamFactory>();
    c.Bind<Spawner>().AsSingle();
    c.Start();
    TeamFactory& factory = c.Resolve<Spawner>().factory;
    // Both ways must reach one factory object, so the reference kept in Spawner is not to a
    // separate copy.
    EXPECT_EQ(&factory, &c.Resolve<TeamFactory>());
    std::unique_ptr<Team> a = factory.Create({"knight", "archer"}, 2);
    std::unique_ptr<Team> b = factory.Create({"mage"}, 3);
    // Default health 100 times level 2; the second team gets 100 * 3 = 300 from the same Balance.
    EXPECT_EQ(a->health, 200);
    EXPECT_EQ(a->units, (std::vector<std::string>{"knight", "archer"}));
    EXPECT_EQ(b->health, 300);
    EXPECT_NE(a.get(), b.get());
}

TEST(Factory, CustomFactoriesAndMethodsBuildInterfaces) {
    Container c;
    c.BindInstance(std::make_unique<Balance>(Balance{5}));
    c.BindFactory<CommandByName>().FromFactory<CommandFactory>();
    // The id keeps this binding apart from the plain one for the same factory type, and the slash
    // in its result tells the two sources apart.
    c.BindFactory<CommandByName>().WithId("method").FromMethod(
        [](Container& owner, const std::string& name) -> std::unique_ptr<ICommand> {
            return std::make_unique<NamedCommand>(name + "/" + std::to_string(owner.Resolve<Balance>().health));
        });
    EXPECT_EQ(c.Resolve<CommandByName>().Create("open")->Execute(), "open5");
    EXPECT_EQ(c.Resolve<CommandByName>("method").Create("close")->Execute(), "close/5");

    // Without a custom source an interface cannot be built: said when asked, not silently.
    Container bare;
    // Binding without a source must not throw here; the error belongs to the statement below.
    bare.BindFactory<CommandByName>();
    EXPECT_THROW(bare.Resolve<CommandByName>().Create("x"), di::DiError);
}
