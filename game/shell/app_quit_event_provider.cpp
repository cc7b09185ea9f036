/*
 * Listens for the platform's quit and calls whichever handler is set at that moment, if any.
 */
#include "game/shell/app_quit_event_provider.h"

namespace game::shell {

void AppQuitEventProvider::Construct(engine::platform::IAppEvents& appEvents) {
    _quitting = appEvents.Quitting().Connect([this] {
        if (_appQuitHandler) _appQuitHandler();
    });
}

}  // namespace game::shell
