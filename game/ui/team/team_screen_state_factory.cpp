/*
 * Turns a state type into a new state object, built by the container so that the state's
 * constructor arguments are injected. The caller owns the result and nothing is cached here, so
 * two calls with the same type give two separate objects.
 */
#include "game/ui/team/team_screen_state_factory.h"

#include "engine/di/container.h"
#include "game/ui/team/log_texts.h"
#include "game/ui/team/team_screen_states.h"

namespace game::ui::team {

std::unique_ptr<ITeamScreenState> TeamScreenStateFactory::Create(TeamScreenStateType type) {
    using T = TeamScreenStateType;
    switch (type) {
        case T::Initialize: return _container.Instantiate<TeamScreenInitializeState>();
        case T::Opened: return _container.Instantiate<TeamScreenOpenedState>();
        case T::Closed: return _container.Instantiate<TeamScreenClosedState>();
        case T::AutoFillTeam: return _container.Instantiate<TeamScreenAutoFillState>();
        case T::CardSelected: return _container.Instantiate<TeamScreenCardSelectedState>();
        case T::CardInfoClicked: return _container.Instantiate<TeamScreenCardInfoClicked>();
        case T::CardUseClicked: return _container.Instantiate<TeamScreenCardUseClicked>();
        case T::PreviewImageClick: return _container.Instantiate<TeamScreenPreviewImageClickState>();
    }
    // Reached only by a value outside the enumeration, since every named type returns from the
    // switch above.
    throw StateArgumentError(log_texts::kStateTypeNotRecognized, "state");
}

}  // namespace game::ui::team
