#pragma once
#include <functional>

#include "engine/di/inject.h"
#include "engine/platform/platform.h"
#include "engine/scene/component.h"
#include "engine/signals/connection.h"

namespace game::shell {

// Lives on its own object for the whole run and passes the platform's quit on to its handler.
class AppQuitEventProvider final : public engine::scene::Component {
public:
    using ConstructInject = engine::di::Inject<engine::platform::IAppEvents&>;
    void Construct(engine::platform::IAppEvents& appEvents);

    void SetAppQuitHandler(std::function<void()> handler) { _appQuitHandler = std::move(handler); }

private:
    std::function<void()> _appQuitHandler;
    engine::signals::Connection _quitting;
};

}  // namespace game::shell
