#pragma once
#include <exception>

namespace game::shell {

// The exit status for a failure that ended start-up: data the game ships but cannot use (a table,
// a configuration asset, a scene, a template, an ability definition, an asset that will not load)
// is kExitContentErrors, the same status check-tables gives; anything else is kExitStartupFailed.
int StartupExitStatus(std::exception_ptr error);

}  // namespace game::shell
