#pragma once
#include <map>
#include <memory>

#include "engine/di/inject.h"
#include "engine/di/lifecycle.h"
#include "engine/scene/ref.h"
#include "game/ui/team/i_team_screen_state.h"
#include "game/ui/team/team_screen_state_factory.h"
#include "game/ui/team/team_screen_state_type.h"

namespace game::ui::team {

class ITeamScreenStateManager {
public:
    virtual ~ITeamScreenStateManager() = default;
    virtual TeamScreenStateType CurrentStateType() const = 0;
    virtual ITeamScreenState* CurrentState() const = 0;
    // Gives the screen to every state.
    virtual void HandleScreen(TeamScreen& screen) = 0;
    // Leaves the current state and enters `type`'s; entering the current one leaves and re-enters it.
    virtual void ChangeState(TeamScreenStateType type) = 0;
};

// One state object per type, made when the container starts.
class TeamScreenStateManager final : public ITeamScreenStateManager, public engine::di::IInitializable {
public:
    using Inject = engine::di::Inject<TeamScreenStateFactory&>;
    using Interfaces = engine::di::Interfaces<ITeamScreenStateManager>;

    explicit TeamScreenStateManager(TeamScreenStateFactory& factory) : _teamScreenFactory(factory) {}
    // A screen that outlives its container (the scene's objects go after it) must not reach the
    // services it was built with.
    ~TeamScreenStateManager() override;

    void Initialize() override;

    TeamScreenStateType CurrentStateType() const override { return _currentStateType; }
    ITeamScreenState* CurrentState() const override { return _currentState; }
    void HandleScreen(TeamScreen& screen) override;
    void ChangeState(TeamScreenStateType type) override;

private:
    TeamScreenStateFactory& _teamScreenFactory;
    std::map<TeamScreenStateType, std::unique_ptr<ITeamScreenState>> _states;
    TeamScreenStateType _currentStateType = TeamScreenStateType::Closed;
    ITeamScreenState* _currentState = nullptr;
    engine::scene::Ref<TeamScreen> _screen;
};

}  // namespace game::ui::team
