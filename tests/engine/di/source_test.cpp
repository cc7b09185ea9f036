/*
 * Checks where a binding can take its object from: a private sub-container, a method, a factory
 * class or another binding. InstallAudio fills a sub-container with an Audio and the root it
 * depends on, and static counters show how many of each were made and when. The last test binds
 * one type several times under ids and compares addresses to see whether an object is the caller's
 * own or a new one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/container.h"

using namespace engine;
using di::Container;

namespace {

class IAudio {
public:
    virtual ~IAudio() = default;
    virtual int Sources() const = 0;
};

struct SourcesRoot {
    static inline int made = 0;
    SourcesRoot() { ++made; }
};

class Audio : public IAudio, public di::IInitializable {
public:
    static inline int made = 0;
    using Inject = di::Inject<SourcesRoot&>;
    using Interfaces = di::Interfaces<IAudio>;
    explicit Audio(SourcesRoot& root) : _root(root) { ++made; }
    // Returns 1 only after Initialize, which lets a caller see through the interface that the
    // sub-container was started.
    int Sources() const override { return initialized ? 1 : 0; }
    void Initialize() override { initialized = true; }
    bool initialized = false;

private:
    SourcesRoot& _root;
};

struct Zone {
    std::string name;
};

struct Built {
    int from = 0;
};
struct BuiltFactory {
    using Inject = di::Inject<Zone&>;
    explicit BuiltFactory(Zone& z) : zone(z) {}
    // Records the length of the injected zone's name, which proves that the factory got its
    // dependency.
    std::unique_ptr<Built> Create() { return std::make_unique<Built>(Built{static_cast<int>(zone.name.size())}); }
    Zone& zone;
};

void InstallAudio(Container& sub) {
    sub.Bind<SourcesRoot>().AsSingle().NonLazy();
    sub.BindInterfacesTo<Audio>().AsSingle();
}

}  // namespace

TEST(Sources, SubContainerResolveMakesOneObjectAndStartsTheSubContainer) {
    // The counters are static and keep their values between tests.
    SourcesRoot::made = Audio::made = 0;
    Container project;
    project.Bind<IAudio>().FromSubContainerResolve(InstallAudio).AsSingle().NonLazy();
    EXPECT_EQ(Audio::made, 0);
    project.Start();  // eager: the sub-container is made, filled and started
    EXPECT_EQ(SourcesRoot::made, 1);
    EXPECT_EQ(Audio::made, 1);
    IAudio& audio = project.Resolve<IAudio>();
    // Asking again returns the same object and does not build a second sub-container.
    EXPECT_EQ(&project.Resolve<IAudio>(), &audio);
    EXPECT_EQ(audio.Sources(), 1);  // initialised by its own container
    EXPECT_EQ(Audio::made, 1);

    // The sub-container is private: its other bindings stay invisible.
    EXPECT_FALSE(project.HasBinding<SourcesRoot>());
}

TEST(Sources, SubContainerResolveIsLazyWithoutNonLazyAndFailsClearlyWhenEmpty) {
    SourcesRoot::made = Audio::made = 0;
    Container project;
    project.Bind<IAudio>().WithId("music").FromSubContainerResolve(InstallAudio);
    // The installer binds nothing. That is accepted here and at Start, and becomes an error only
    // when the Zone is asked for.
    project.Bind<Zone>().FromSubContainerResolve([](Container&) {});
    project.Start();
    EXPECT_EQ(Audio::made, 0);
    EXPECT_EQ(project.Resolve<IAudio>("music").Sources(), 1);
    EXPECT_THROW(project.Resolve<Zone>(), di::MissingBindingError);
}

TEST(Sources, FromMethodOwnsOrBorrowsByReturnType) {
    Zone sceneZone{"scene"};
    Container c;
    // The return type has to be written out: a lambda without it would return a copy, not the zone
    // outside.
    c.Bind<Zone>().WithId("found").FromMethod([&](Container&) -> Zone& { return sceneZone; });
    c.Bind<Zone>().WithId("pointer").FromMethod([&](Container&) { return &sceneZone; });
    c.Bind<Zone>().WithId("null").FromMethod([](Container&) -> Zone* { return nullptr; });
    c.Bind<Zone>().FromMethod([](Container&) { return std::make_unique<Zone>(Zone{"owned"}); });
    c.Bind<Built>().FromFactory<BuiltFactory>();
    c.Bind<IAudio>().FromResolve<Audio>();
    c.BindInstance(std::make_unique<SourcesRoot>());
    c.Bind<Audio>().AsSingle();
    EXPECT_EQ(&c.Resolve<Zone>("found"), &sceneZone);
    EXPECT_EQ(&c.Resolve<Zone>("pointer"), &sceneZone);
    // A null result is reported as an error, since Resolve has to return a reference.
    EXPECT_THROW(c.Resolve<Zone>("null"), di::DiError);
    EXPECT_EQ(c.Resolve<Zone>().name, "owned");
    // "owned" has five letters.
    EXPECT_EQ(c.Resolve<Built>().from, 5);
    // The cast gives the address of the IAudio part of the Audio, so the comparison shows that
    // both bindings lead to one object.
    EXPECT_EQ(&c.Resolve<IAudio>(), static_cast<IAudio*>(&c.Resolve<Audio>()));
}
