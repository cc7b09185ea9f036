/*
 * Checks which enemy team is fielded for a given saved progress. The tests write a team id and the
 * boss flag into the in-memory progress, ask the service for a team, then read back the id it left
 * there and compare the team's unit records with the table's entry for that id. A table of cases
 * covers the single choice, and a separate test covers repeated calls and the forced draw.
 */
#include "game/battle/team/enemy_team_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../balance/balance_fixture.h"
#include "engine/log/log.h"
#include "engine/di/container.h"
#include "engine/loop/main_loop.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/world.h"
#include "game/battle/team/unit_team.h"
#include "game/battle/team/unit_team_factory.h"
#include "game/battle/template_pool.h"
#include "game/battle/units_manager.h"
#include "game/persistence/data_containers_event.h"

namespace game::battle {
namespace {

// The choice over the small test tables (level 0: regular T1, T2, T3 and the boss Boss1), with
// the saved progress in memory and the battle's own teams, never spawned: only their records count.
struct EnemyChoice : ::testing::Test {
    // Members are built in declaration order and many are constructed from earlier ones: progress
    // from events, the pool from the world, registry and container. The service takes four of them
    // and so comes last.
    test_balance::BalanceTables tables{test_balance::kTablesFixtures / "small"};
    persistence::DataContainersEvent events;
    economy::GameProgressService progress{events};
    engine::loop::MainLoop loop;
    engine::scene::World world;
    engine::scene::ComponentRegistry registry;
    engine::di::Container container;
    TemplatePool pool{world, registry, nullptr, container};
    UnitsConfig units;
    UnitsManager manager{units, pool};
    UnitTeamFactory factory{manager, loop, &world};
    FormationConfig formations;
    FormationFactory formationFactory{container};
    FormationService formationService{formations, formationFactory};
    EnemyTeamService service{factory, tables.service, progress, formationService};

    std::vector<std::string> Records(const std::shared_ptr<economy::IUnitTeam>& team) {
        std::vector<std::string> ids;
        // The cast is not checked at run time; it relies on the factory making a UnitTeam behind
        // the interface.
        for (const auto& record : static_cast<UnitTeam&>(*team).UnitsDatas()) ids.push_back(record->Id());
        return ids;
    }
};

struct ChoiceCase {
    const char* name;
    const char* saved;
    bool boss;
    const char* team;  // empty: any of the level's regular teams
    bool logged;
};
// GoogleTest finds this by overload and prints a failing case by its name instead of its raw
// bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }
class EnemyChoices : public EnemyChoice, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(EnemyChoices, ASavedTeamIsMetAgainAndAnyOtherIsDrawn) {
    const ChoiceCase& c = GetParam();
    progress.SetLastEnemyTeamId(c.saved);
    progress.SetIsBossStage(c.boss);
    engine::log::Capture log;
    const auto team = service.CreateUnitTeam();
    // Read after the call, because the service stores the id it settled on. With a random draw
    // this id tells which table entry the records must match.
    const std::string id = progress.LastEnemyTeamId();
    if (*c.team != '\0') {
        EXPECT_EQ(id, c.team);
    } else {
        EXPECT_TRUE(id == "T1" || id == "T2" || id == "T3") << id;
    }
    EXPECT_EQ(Records(team), tables.service.GetEnemiesIds(id)) << "the team is the saved one's";
    EXPECT_EQ(log.Contains(engine::log::Level::Warning, "Gone"), c.logged);
}

INSTANTIATE_TEST_SUITE_P(EnemyTeamService, EnemyChoices,
                         ::testing::Values(ChoiceCase{"TheSavedTeamIsReused", "T2", false, "T2", false},
                                           ChoiceCase{"NoneSavedDrawsARegularTeam", "", false, "", false},
                                           ChoiceCase{"NoneSavedOnABossStageDrawsTheBoss", "", true, "Boss1", false},
                                           ChoiceCase{"AnUnknownSavedTeamIsReplaced", "Gone", false, "", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyChoice, AnUnknownSavedTeamIsReportedOnceAndNextUnitTeamAlwaysDraws) {
    engine::log::Capture log;
    progress.SetLastEnemyTeamId("Gone");
    service.CreateUnitTeam();
    // The first call replaced the unknown id with a drawn one, so it is set again to give the
    // second call the same reason to warn.
    progress.SetLastEnemyTeamId("Gone");
    service.CreateUnitTeam();
    EXPECT_EQ(log.Count(engine::log::Level::Warning), 1u);

    progress.SetIsBossStage(true);
    // A regular team is saved by now, yet this call draws for the boss stage instead of meeting
    // that team again.
    EXPECT_EQ(Records(service.NextUnitTeam()), (std::vector<std::string>{"Brute"}));
    EXPECT_EQ(progress.LastEnemyTeamId(), "Boss1");
}

}  // namespace
}  // namespace game::battle
