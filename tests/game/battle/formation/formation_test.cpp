/*
 * Tests formations from the file to the field. Records are read and refused with a message that
 * names the faulty field, the enemy teams are checked against the formations they ask for, and the
 * service places the points around a root with a rotation. The check is strict about a team naming
 * an unknown formation, while the service answers the same case with the default one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/data/data_error.h"
#include "engine/data/document.h"
#include "engine/di/container.h"
#include "game/battle/formation/formation_check.h"
#include "game/battle/formation/formation_config.h"
#include "game/battle/formation/formation_service.h"

namespace game::battle {
namespace {

using engine::scene::Quat;
using engine::scene::Vec3;

// The given name stands in for a file name, which is why the expected messages begin with it.
FormationConfig Read(const std::string& text) {
    return FormationConfig::FromRecord(engine::data::Document::Parse(text, "formation_config.json").Root());
}

// Compares with a tolerance, because turning a point by a quaternion leaves small rounding errors.
void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// A fragment without outer braces, so that a case can add its own formations after it. The first
// point is the root, and the other two stand 2 behind it, one to each side.
constexpr const char* kDefault3 =
    R"("_defaultFormation":{"formationPoints":[[0,0,0],[-2,0,1],[-2,0,-1]],"followPoint":[-1,1,0]})";

// The shipped formations: a three-point default, and teams of one to five among which a lone
// boss and a boss with guards.
TEST(FormationConfigTest, ShippedFormationsCoverEveryTeamSize) {
    const std::filesystem::path data = REELBOUND_DATA_DIR;
    EXPECT_EQ(CheckFormationContent(data, nullptr), std::vector<std::string>{});
    const auto config = FormationConfig::FromRecord(
        engine::data::Document::Load(data / kFormationConfigFile, std::string(kFormationConfigFile)).Root());
    EXPECT_EQ(config._defaultFormation.formationPoints.size(), 3u);
    // A lower bound, so formations can be added to the shipped file without touching the test.
    EXPECT_GE(config._formations.size(), 8u);
    std::set<std::size_t> sizes;
    for (const auto& [id, f] : config._formations) sizes.insert(f.formationPoints.size());
    for (std::size_t n = 1; n <= 5; ++n) EXPECT_TRUE(sizes.count(n)) << n;
    ASSERT_NE(config.GetFormation("Boss_Solo"), nullptr);
    EXPECT_EQ(config.GetFormation("Boss_Solo")->formationPoints.size(), 1u);
    ASSERT_NE(config.GetFormation("Boss_Guards"), nullptr);
    EXPECT_GE(config.GetFormation("Boss_Guards")->formationPoints.size(), 3u);
    // An unknown identifier gives null and not an exception.
    EXPECT_EQ(config.GetFormation("Nowhere"), nullptr);
}

TEST(FormationConfigTest, RefusesBrokenRecords) {
    struct Case {
        std::string text;
        std::string problem;
    };
    // In order: no default, a default with 2 points, an empty formation, a point with two
    // coordinates, a misspelled key and an empty identifier. The misspelled key has to be refused
    // by name.
    const std::vector<Case> cases = {
        {R"({"_formations":{}})", "/_defaultFormation"},
        {R"({"_defaultFormation":{"formationPoints":[[0,0,0],[1,0,0]]},"_formations":{}})",
         "formation_config.json: /_defaultFormation/formationPoints: the default formation needs 3 points"},
        {std::string("{") + kDefault3 + R"(,"_formations":{"A":{"formationPoints":[]}}})",
         "formation_config.json: /_formations/A/formationPoints: a formation needs at least one point"},
        {std::string("{") + kDefault3 + R"(,"_formations":{"A":{"formationPoints":[[0,0]]}}})",
         "/_formations/A/formationPoints/0"},
        {std::string("{") + kDefault3 + R"(,"_formations":{"A":{"formationPoint":[[0,0,0]]}}})",
         "/_formations/A/formationPoint"},
        {std::string("{") + kDefault3 + R"(,"_formations":{"":{"formationPoints":[[0,0,0]]}}})",
         "a formation identifier is empty"},
    };
    for (const auto& c : cases) {
        try {
            Read(c.text);
            // Reached only if the broken record was accepted. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const engine::data::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}

// The teams' formations against the configuration: a team without one stands in the default.
TEST(FormationCheckTest, EveryTeamNamesAFormationWithAPointPerUnit) {
    const std::filesystem::path data = REELBOUND_DATA_DIR;
    // Each row holds a team, its formation and its number of units. R04 names none and fits the
    // three default points with 3 units; R05 has an empty name, which counts as none, and its 4
    // units are one too many.
    const std::vector<FormationTeamRow> rows = {
        {"R01", "Single", 1},   {"R02", "Single", 2},        {"R03", "Missing", 1},
        {"R04", std::nullopt, 3}, {"R05", std::string(), 4}, {"B01", "Boss_Guards", 3},
    };
    EXPECT_EQ(CheckFormationContent(data, &rows),
              (std::vector<std::string>{
                  "Enemy_Teams/R02/Formation_ID: formation 'Single' has 1 points for 2 units",
                  "Enemy_Teams/R03/Formation_ID: no formation 'Missing' in config/formation_config.json",
                  "Enemy_Teams/R05/Formation_ID: the default formation has 3 points for 4 units",
              }));
}

// Every test gets a new fixture. The factory needs the container, and the service needs the config
// and the factory, so the members keep this order.
class FormationServiceTest : public ::testing::Test {
protected:
    FormationConfig config = Read(std::string("{") + kDefault3 +
                                  R"(,"_formations":{"Pair":{"formationPoints":[[0,0,0],[-1,0,0]],"followPoint":[0,2,0]}}})");
    engine::di::Container container;
    FormationFactory factory{container};
    FormationService service{config, factory};
};

TEST_F(FormationServiceTest, PlacesTheTemplatesPointsAtTheRoot) {
    const auto player = service.CreateFormation(Vec3{10, 0, 0}, Quat{});
    // The cast checks that the service hands out a Formation behind the pointer it returns.
    auto* formation = dynamic_cast<Formation*>(player.get());
    ASSERT_NE(formation, nullptr);
    ASSERT_EQ(formation->PointCount(), 3u);
    // Without rotation the points are simply added to the root: 10 - 2 = 8 for the point, and 10 -
    // 1 = 9 for the tracking point.
    ExpectNear(formation->PointPosition(1), Vec3{8, 0, 1});
    ExpectNear(formation->TrackingPoint(), Vec3{9, 1, 0});

    const auto pair = service.CreateFormation(std::optional<std::string>("Pair"), Vec3{5, 0, 0},
                                              Quat::Euler(0, 180, 0));
    ASSERT_EQ(pair->PointCount(), 2u);
    // Turned to face the heroes: the second rank stands further right.
    ExpectNear(pair->PointPosition(1), Vec3{6, 0, 0});
    // Placing again starts from the template points and not from the last positions: 7 + 1 = 8.
    // The follow point lies straight above the root, so the half turn does not move it sideways.
    pair->Place(Vec3{7, 0, 0}, Quat::Euler(0, 180, 0));
    ExpectNear(pair->PointPosition(1), Vec3{8, 0, 0});
    ExpectNear(pair->TrackingPoint(), Vec3{7, 2, 0});
    // The test still holds the formation after its removal, so it can ask whether it was disposed.
    service.RemoveFormation(*pair);
    EXPECT_TRUE(pair->Disposed());
}

// An enemy team with no formation, or one naming a formation that does not exist, stands in the
// default formation turned to face the heroes instead of failing.
TEST_F(FormationServiceTest, AMissingOrUnknownFormationFallsBackToTheDefaultTurnedRound) {
    // Half a turn about the vertical axis changes the sign of x and z and keeps y.
    const Quat enemySide = Quat::Euler(0, 180, 0);
    // The unknown name comes twice, because a repeated request must get the same fallback as the
    // first.
    for (const std::optional<std::string>& id :
         {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("Gone"),
          std::optional<std::string>("Gone")}) {
        const auto formation = service.CreateFormation(id, Vec3{10, 0, 0}, enemySide);
        ASSERT_EQ(formation->PointCount(), 3u);
        ExpectNear(formation->PointPosition(0), Vec3{10, 0, 0});
        // The default point (-2, 0, 1) becomes (2, 0, -1) after the turn, and with the root at 10
        // it stands at (12, 0, -1).
        ExpectNear(formation->PointPosition(1), Vec3{12, 0, -1});
        ExpectNear(formation->PointPosition(2), Vec3{12, 0, 1});
        ExpectNear(formation->TrackingPoint(), Vec3{11, 1, 0});
    }
}

}  // namespace
}  // namespace game::battle
