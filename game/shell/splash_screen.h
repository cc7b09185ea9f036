#pragma once
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "engine/signals/connection.h"
#include "engine/signals/signal_bus.h"

namespace game::shell {

// The title art shown from the first frame. Loading the Main scene replaces the Bootstrap scene
// long before the splash minimum is over, so the splash keeps itself across that load and goes
// only when start-up is done, the frame the loading screen takes over.
class SplashScreen final : public engine::scene::Component {
public:
    using ConstructInject = engine::di::Inject<engine::signals::SignalBus&, engine::scene::World&>;
    void Construct(engine::signals::SignalBus& bus, engine::scene::World& world);
    void OnDestroy() override { _bootstrapped.Reset(); }

private:
    engine::signals::Connection _bootstrapped;
};

}  // namespace game::shell
