#pragma once

namespace game::ui::team {

class TeamScreen;

// One step of the team screen's flow; the manager enters and leaves it.
class ITeamScreenState {
public:
    virtual ~ITeamScreenState() = default;
    // Remembers the screen the state acts on.
    virtual void Handle(TeamScreen& screen) = 0;
    virtual void EnterState() = 0;
    virtual void ExitState() = 0;
};

}  // namespace game::ui::team
