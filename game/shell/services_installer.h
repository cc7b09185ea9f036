#pragma once
#include "engine/di/container.h"

namespace game::shell {

// The project-wide services, in the order they must exist. The platform (loop, world, storage,
// web, reachability, app events, the front end's services) is bound before this runs.
class ServicesInstaller {
public:
    static void Install(engine::di::Container& container);
};

}  // namespace game::shell
