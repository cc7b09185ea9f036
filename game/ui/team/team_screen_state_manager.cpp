/*
 * Builds the states at start-up, hands the screen to them and switches by exiting one and entering
 * the next. Initialize must run before HandleScreen: with the map still empty, the screen would
 * reach no state.
 */
#include "game/ui/team/team_screen_state_manager.h"

#include "game/ui/team/team_screen.h"

namespace game::ui::team {

void TeamScreenStateManager::Initialize() {
    using T = TeamScreenStateType;
    for (T type : {T::Initialize, T::Opened, T::Closed, T::AutoFillTeam, T::CardSelected, T::CardUseClicked,
                   T::CardInfoClicked, T::PreviewImageClick}) {
        _states[type] = _teamScreenFactory.Create(type);
    }
}

TeamScreenStateManager::~TeamScreenStateManager() {
    if (TeamScreen* screen = _screen.Get()) screen->DetachServices();
}

void TeamScreenStateManager::HandleScreen(TeamScreen& screen) {
    if (TeamScreen* old = _screen.Get(); old && old != &screen) old->DetachServices();
    _screen = engine::scene::Ref<TeamScreen>(screen);
    for (auto& [type, state] : _states) state->Handle(screen);
}

void TeamScreenStateManager::ChangeState(TeamScreenStateType type) {
    auto it = _states.find(type);
    if (it == _states.end()) return;
    // Set before the hooks run, so during the old state's ExitState the type already names the new
    // state.
    _currentStateType = type;
    if (_currentState) _currentState->ExitState();
    _currentState = it->second.get();
    _currentState->EnterState();
}

}  // namespace game::ui::team
