/*
 * Drives EnvironmentService over a fake chunk source, so that strips are built, recycled and torn
 * down without template files. The fixture owns what the service is given, and a test changes the
 * biome or the battle position between calls to steer the next build. Tests that make a service
 * call Initialize, then Build, and then move the strip by reporting on a chunk's point: visible
 * and then hidden takes the front chunk off, and another is placed after the last one. The test at
 * the end covers how the configuration is read and refused.
 */
#include "game/battle/environment/environment_service.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/data/data_error.h"
#include "engine/data/document.h"
#include "engine/platform/app_events.h"
#include "engine/random/random.h"
#include "engine/render/visibility.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/signals/signal_bus.h"
#include "game/economy/economy_signals.h"

namespace game::battle {
namespace {

using engine::scene::Vec3;

// Chunks made in place of the template pool: each template name is a chunk of that name, one
// visible point, and a length (the forward size) looked up in `lengths`.
class FakeChunks final : public IEnvironmentChunkSource {
public:
    explicit FakeChunks(engine::scene::World& world) : _world(world) {}
    std::map<std::string, float> lengths;
    int spawned = 0;
    int despawned = 0;

    // An unknown name gives null before an object is created, so nothing is left behind in the
    // world. The visible point sits on the same object as its reporter, which is how Seen gets
    // from the one to the other.
    EnvironmentChunk* SpawnChunk(const std::string& templateName, engine::scene::Transform& parent) override {
        auto it = lengths.find(templateName);
        if (it == lengths.end()) return nullptr;
        auto& object = _world.CreateObject(templateName, parent);
        auto& pointObject = _world.CreateObject("Point", object.Transform());
        pointObject.AddComponent<engine::render::VisibilityReporter>();
        auto& point = pointObject.AddComponent<EnvironmentVisiblePoint>();
        auto& chunk = object.AddComponent<EnvironmentChunk>();
        chunk._name = templateName;
        // The length goes into z, the axis along which the strip is laid.
        chunk._size = {4, 3, it->second};
        chunk._environmentVisiblePoints = {&point};
        ++spawned;
        return &chunk;
    }
    // Destroys the object at once, so a chunk pointer kept from before a teardown or a change of
    // biome must not be followed afterwards.
    void DespawnChunk(EnvironmentChunk& chunk) override {
        ++despawned;
        _world.DestroyImmediate(chunk.GameObject());
    }

private:
    engine::scene::World& _world;
};

// Plays the renderer's part: the report goes in at the reporter beside the chunk's first point and
// has reached the strip when the call returns, so a test can check the result on its next line.
// The chunk must have at least one point, since front() on an empty vector is undefined.
void Seen(EnvironmentChunk& chunk, bool visible) {
    chunk._environmentVisiblePoints.front()->GetComponent<engine::render::VisibilityReporter>()->Report(visible);
}

// Keeps the order of the list, so a comparison checks the sequence along the strip and not just
// which chunks are in it.
std::vector<std::string> Names(const std::vector<EnvironmentChunk*>& chunks) {
    std::vector<std::string> names;
    for (auto* c : chunks) names.push_back(c->Name());
    return names;
}

// Fills the fields directly and so bypasses the checks of FromRecord: the caller has to keep
// onShow between 1 and the number of chunks.
EnvironmentArea Area(EnvironmentAreaType type, int onShow, std::vector<std::string> chunks, Vec3 offset = {}) {
    EnvironmentArea area;
    area._type = type;
    area._activeChunksCount = onShow;
    area._chunks = std::move(chunks);
    area._offsetCreatedPosition = offset;
    return area;
}

// Members are built in the order of declaration and destroyed in reverse, so world stands before
// container and chunks, which use it. A service from Make is a local of the test and is gone
// before the members it works with.
struct EnvironmentFixture : ::testing::Test {
    engine::scene::World world;
    engine::scene::SceneObject& container = world.CreateObject("Container - Environment");
    FakeChunks chunks{world};
    EnvironmentConfig config;
    std::string biome = "meadow";
    Vec3 battlePosition{0, 0, 10};
    // The fixed seed gives the same draws on every run, so a failure can be repeated.
    engine::random::SeededRandom random{7};
    engine::signals::SignalBus bus;
    engine::platform::AppEvents appEvents;

    EnvironmentFixture() {
        // A, B and C differ in length, so a position in the strip tells which chunk stands before
        // it.
        chunks.lengths = {{"A", 5}, {"B", 6}, {"C", 7}, {"forest", 4}, {"forest_a", 4}, {"hills", 4}};
        config._areas["meadow"] = Area(EnvironmentAreaType::Consistent, 2, {"A", "B", "C"}, {0, -1, -2});
        config._areas["woods"] = Area(EnvironmentAreaType::Random, 2, {"forest", "forest_a", "hills"});
        bus.DeclareSignalOptional<Signals::BossDefeatedSignal>();
    }

    // The lambdas capture this, so a biome or battlePosition changed after Make counts at the next
    // build, not at once.
    EnvironmentService Make() {
        return EnvironmentService({config, [this] { return std::optional<std::string>(biome); },
                                   [this] { return battlePosition; }, chunks, random, container.Transform(), &bus,
                                   &appEvents});
    }
};

// A, B, C with two on show: A and B are placed end to end from the battle position plus the
// offset; when A leaves the view it goes behind C, and C is placed after B.
TEST_F(EnvironmentFixture, ConsistentStripRecyclesTheChunkThatLeftTheView) {
    auto service = Make();
    service.Initialize();
    service.Build();
    ASSERT_EQ(Names(service.ActiveChunks()), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Names(service.InactiveChunks()), (std::vector<std::string>{"C"}));
    // References to the chunks themselves, not to places in the list: a stays chunk A when the
    // active list changes below.
    auto& a = *service.ActiveChunks()[0];
    auto& b = *service.ActiveChunks()[1];
    // The battle position's z of 10 plus the offset of -2 gives 8, and B starts where A ends, 8 +
    // 5 = 13.
    EXPECT_EQ(a.Position(), (Vec3{0, -1, 8}));
    EXPECT_EQ(b.Position(), (Vec3{0, -1, 13}));
    EXPECT_TRUE(a.GameObject().ActiveSelf());
    EXPECT_FALSE(service.InactiveChunks()[0]->GameObject().ActiveSelf());

    // Becoming visible moves nothing; it is the hidden report after it that recycles the chunk.
    Seen(a, true);
    EXPECT_EQ(Names(service.ActiveChunks()), (std::vector<std::string>{"A", "B"}));
    Seen(a, false);
    EXPECT_EQ(Names(service.ActiveChunks()), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(Names(service.InactiveChunks()), (std::vector<std::string>{"A"}));
    // B starts at 13 and is 6 long, so C lands at 19.
    EXPECT_EQ(service.ActiveChunks()[1]->Position(), (Vec3{0, -1, 19}));
    EXPECT_FALSE(a.GameObject().ActiveSelf());

    // Round again: B leaves, A (the only one inactive) follows C. A chunk hidden and shown again
    // still reports.
    Seen(b, true);
    Seen(b, false);
    EXPECT_EQ(Names(service.ActiveChunks()), (std::vector<std::string>{"C", "A"}));
    // C stands at 19 and is 7 long, which puts A at 26.
    EXPECT_EQ(a.Position(), (Vec3{0, -1, 26}));
    // A is in view when C leaves, so it stays and becomes the front, with B placed behind it.
    Seen(a, true);
    Seen(*service.ActiveChunks()[0], true);
    Seen(*service.ActiveChunks()[0], false);
    EXPECT_EQ(Names(service.ActiveChunks()), (std::vector<std::string>{"A", "B"}));
}

TEST_F(EnvironmentFixture, RandomPickNeverRepeatsTheLastNameWhileAnotherCandidateExists) {
    struct Case {
        std::vector<std::string> candidates;
        std::string excluded;  // empty: none
        std::set<std::string> allowed;
    };
    // A candidate is ruled out when its name contains the excluded one: with forest excluded,
    // forest_a goes too and only hills is left.
    const std::vector<Case> cases = {
        {{"A", "B", "C"}, "", {"A", "B", "C"}},
        {{"forest", "forest_a", "hills"}, "forest", {"hills"}},
        // Every name contains the excluded one: the pick must still end, with any of them.
        {{"forest", "forest_a"}, "forest", {"forest", "forest_a"}},
        {{"forest_a"}, "forest", {"forest_a"}},
        {{"forest_a", "hills"}, "forest_a", {"hills"}},
    };
    for (const auto& c : cases) {
        std::vector<EnvironmentChunk*> list;
        for (const auto& name : c.candidates) list.push_back(chunks.SpawnChunk(name, container.Transform()));
        EnvironmentChunk* excluded = c.excluded.empty() ? nullptr : chunks.SpawnChunk(c.excluded, container.Transform());
        // The set of names drawn must equal the allowed set, so a forbidden name fails the case,
        // and so does an allowed one that does not turn up in 200 draws.
        std::set<std::string> drawn;
        for (int i = 0; i < 200; ++i) {
            auto* pick = EnvironmentService::GetRandomAreaChunk(list, excluded, random);
            ASSERT_NE(pick, nullptr);
            drawn.insert(pick->Name());
        }
        EXPECT_EQ(drawn, c.allowed) << "excluded '" << c.excluded << "'";
    }
    // With no candidates there is nothing to draw, and a caller has to be ready for null.
    EXPECT_EQ(EnvironmentService::GetRandomAreaChunk({}, nullptr, random), nullptr);
}

TEST_F(EnvironmentFixture, RandomStripWithNestedNamesKeepsTwoOnShow) {
    biome = "woods";
    auto service = Make();
    service.Initialize();
    service.Build();
    ASSERT_EQ(service.ActiveChunks().size(), 2u);
    for (int i = 0; i < 30; ++i) {
        auto* first = service.ActiveChunks().front();
        Seen(*first, true);
        Seen(*first, false);
        // These are ASSERTs because front() and active[1] need a full strip; a pick that found
        // nothing among the nested names would show here as a chunk too few.
        ASSERT_EQ(service.ActiveChunks().size(), 2u);
        ASSERT_EQ(service.InactiveChunks().size(), 1u);
        const auto& active = service.ActiveChunks();
        // Exact equality is fine here: starts and lengths are small whole numbers, which a float
        // adds without rounding.
        EXPECT_EQ(active[1]->Position().z, active[0]->Position().z + active[0]->Size().z);
    }
}

TEST_F(EnvironmentFixture, BeatenBossRebuildsOnlyForAnotherBiome) {
    auto service = Make();
    service.Initialize();
    service.Build();
    // A copy of the list. Comparing its pointers later shows that the very same instances stayed,
    // not merely chunks of the same names.
    const auto before = service.AllChunks();

    bus.Fire(Signals::BossDefeatedSignal{0});
    EXPECT_EQ(service.AllChunks(), before);
    EXPECT_EQ(chunks.despawned, 0);

    // A biome the configuration does not know keeps the strip the player sees.
    biome = "desert";
    bus.Fire(Signals::BossDefeatedSignal{1});
    EXPECT_EQ(service.AllChunks(), before);
    EXPECT_EQ(service.ActiveEnvironmentId(), "meadow");

    biome = "woods";
    // The rebuild reads the position anew, and woods has no offset, so its front chunk starts at
    // exactly 40.
    battlePosition = {0, 0, 40};
    bus.Fire(Signals::BossDefeatedSignal{2});
    // The two active meadow chunks and the inactive one are all given back.
    EXPECT_EQ(chunks.despawned, 3);
    EXPECT_EQ(service.ActiveEnvironmentId(), "woods");
    EXPECT_EQ(service.AllChunks().size(), 3u);
    EXPECT_EQ(service.ActiveChunks().front()->Position(), (Vec3{0, 0, 40}));
}

TEST_F(EnvironmentFixture, UnknownBiomeAtStartBuildsNothingAndDoesNotCrash) {
    biome = "desert";
    auto service = Make();
    service.Initialize();
    service.Build();
    EXPECT_TRUE(service.AllChunks().empty());
    EXPECT_EQ(service.ActiveEnvironmentArea(), nullptr);
    biome = "meadow";
    // A known biome brings the strip up on the same service, with no second Initialize.
    service.Rebuild();
    EXPECT_EQ(Names(service.ActiveChunks()), (std::vector<std::string>{"A", "B"}));
}

// Reports are ignored in the background; regaining focus takes the latest one, so a chunk that
// left the view meanwhile is recycled then and not left on the strip for good.
TEST_F(EnvironmentFixture, FocusLossFreezesTheStripAndRefocusRetests) {
    auto service = Make();
    service.Initialize();
    service.Build();
    auto& a = *service.ActiveChunks()[0];
    Seen(a, true);

    appEvents.SetFocused(false);
    Seen(a, false);
    EXPECT_EQ(Names(service.ActiveChunks()), (std::vector<std::string>{"A", "B"}));
    // The point still holds the state from before the focus was lost, although its reporter has
    // since been told hidden; that difference is taken up at refocus.
    EXPECT_TRUE(a._environmentVisiblePoints.front()->IsVisible());

    appEvents.SetFocused(true);
    EXPECT_EQ(Names(service.ActiveChunks()), (std::vector<std::string>{"B", "C"}));
}

TEST_F(EnvironmentFixture, DestroyReturnsEveryInstanceAndBuildStartsAgain) {
    auto service = Make();
    service.Initialize();
    service.Build();
    // Gives back the chunk that is waiting as well as the two on show, hence three.
    service.Destroy();
    EXPECT_EQ(chunks.despawned, 3);
    EXPECT_TRUE(service.AllChunks().empty());
    EXPECT_TRUE(service.ActiveChunks().empty());
    EXPECT_TRUE(service.InactiveChunks().empty());
    // Built again from scratch (reuse of the service after a teardown).
    service.Build();
    EXPECT_EQ(Names(service.ActiveChunks()), (std::vector<std::string>{"A", "B"}));
}

TEST(EnvironmentConfigTest, ReadsAreasAndRefusesStripsThatCannotBeShown) {
    const auto config = EnvironmentConfig::FromRecord(
        engine::data::Document::Parse(R"({"_areas":{"meadow":{"_offsetCreatedPosition":[0,-1,-2],"_type":"Random",
            "_activeChunksCount":2,"_chunks":["environment/a","environment/b"]}}})",
                                      "env.json")
            .Root());
    const auto* area = config.GetArea("meadow");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->Type(), EnvironmentAreaType::Random);
    EXPECT_EQ(area->ActiveChunksCount(), 2);
    EXPECT_EQ(area->OffsetCreatedPosition(), (Vec3{0, -1, -2}));
    EXPECT_EQ(config.GetArea("desert"), nullptr);

    struct Case {
        std::string area;
        std::string message;
    };
    // Each case pairs an area with a piece of the message it must cause. The path in that piece
    // ties the refusal to the right field, so a case cannot pass on an unrelated error. The last
    // one shows that an unknown field is refused too.
    const std::vector<Case> bad = {
        {R"({"_type":"Consistent","_activeChunksCount":3,"_chunks":["a","b"]})",
         "env.json: /_areas/x/_activeChunksCount: shows 3 chunks at once but has only 2"},
        {R"({"_type":"Consistent","_activeChunksCount":0,"_chunks":["a"]})", "/_areas/x/_activeChunksCount"},
        {R"({"_type":"Consistent","_activeChunksCount":1,"_chunks":[]})", "/_areas/x/_chunks: an area needs"},
        {R"({"_type":"Sideways","_activeChunksCount":1,"_chunks":["a"]})", "/_areas/x/_type"},
        {R"({"_type":"Random","_activeChunksCount":1,"_chunks":["a"],"_speed":1})", "_speed"},
    };
    for (const auto& c : bad) {
        try {
            // Has to throw: going on to the next line means the area was accepted. An exception of
            // another type is not caught here and fails the test as well.
            EnvironmentConfig::FromRecord(
                engine::data::Document::Parse(R"({"_areas":{"x":)" + c.area + "}}", "env.json").Root());
            ADD_FAILURE() << c.area;
        } catch (const engine::data::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace game::battle
