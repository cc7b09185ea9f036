/*
 * Checks the team screen's state factory and state manager. The factory must reject a value
 * outside its enumeration, and the manager must leave a state before entering it again. The second
 * test reads the order of these steps from the preview fake's log.
 */
#include "game/ui/team/team_screen_state_manager.h"

#include <gtest/gtest.h>

#include "team_screen_fixture.h"

namespace {

using game::ui::team::StateArgumentError;
using game::ui::team::TeamScreenStateFactory;
using game::ui::team::TeamScreenStateType;

TEST(TeamScreenStateFactory, AValueOutsideTheEnumerationIsNotAState) {
    engine::di::Container container;
    TeamScreenStateFactory factory(container);
    try {
        // FAIL is reached only if nothing is thrown.
        factory.Create(static_cast<TeamScreenStateType>(8));
        FAIL() << "no error";
    } catch (const StateArgumentError& e) {
        EXPECT_STREQ(e.what(), "State type not recognized");
        EXPECT_EQ(e.ParamName(), "state");
    }
}

// The screen's own states, entered and left through the manager: re-entering the current state
// leaves it first (a second card pressed while one is selected).
TEST(TeamScreenStateManager, ReenteringAStateLeavesItFirst) {
    test_team::TeamScreenWorld t{{game::model::UnitData("A", 0, 0), game::model::UnitData("B", 0, 0),
                                  game::model::UnitData("C", 0, 0)}};
    t.Open();
    auto& states = t.container.Resolve<game::ui::team::ITeamScreenStateManager>();
    EXPECT_EQ(states.CurrentStateType(), TeamScreenStateType::Opened);
    // Drops the call logged by opening, so only the slot switches remain.
    t.preview.calls.clear();
    states.ChangeState(TeamScreenStateType::CardUseClicked);
    states.ChangeState(TeamScreenStateType::CardUseClicked);
    // Enter, leave, enter again: the "slots off" in the middle proves the exit ran.
    EXPECT_EQ(t.preview.calls, (std::vector<std::string>{"slots on", "slots off", "slots on"}));
    EXPECT_TRUE(t.screen->IsListeningToSlotTaps());
    // Hiding the screen must itself close the state and end the slot listening.
    t.Hide();
    EXPECT_EQ(states.CurrentStateType(), TeamScreenStateType::Closed);
    EXPECT_FALSE(t.screen->IsListeningToSlotTaps());
}

}  // namespace
