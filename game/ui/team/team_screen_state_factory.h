#pragma once
#include <memory>
#include <stdexcept>
#include <string_view>

#include "engine/di/inject.h"
#include "game/ui/team/i_team_screen_state.h"
#include "game/ui/team/team_screen_state_type.h"

namespace engine::di {
class Container;
}

namespace game::ui::team {

// A bad argument, with the name of the parameter it came through.
class StateArgumentError : public std::invalid_argument {
public:
    StateArgumentError(std::string_view message, std::string_view paramName)
        : std::invalid_argument(std::string(message)), _paramName(paramName) {}
    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

// Makes the state object of a type, its services injected from the container.
class TeamScreenStateFactory {
public:
    using Inject = engine::di::Inject<engine::di::Container&>;
    explicit TeamScreenStateFactory(engine::di::Container& container) : _container(container) {}

    // Throws StateArgumentError "State type not recognized" (parameter "state") for a value
    // outside the enumeration.
    std::unique_ptr<ITeamScreenState> Create(TeamScreenStateType type);

private:
    engine::di::Container& _container;
};

}  // namespace game::ui::team
