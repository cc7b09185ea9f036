#pragma once
#include "engine/di/container.h"

namespace game::shell {

// Declares every game signal on the project-wide bus (bound before this runs). All may fire with
// nobody listening, except ActiveUnitTeamChangedSignal and UnitDataUpdateSignal, which always have
// a subscriber in the game: firing those unheard is logged as a wiring error.
class SignalsInstaller {
public:
    static void Install(engine::di::Container& container);
};

}  // namespace game::shell
