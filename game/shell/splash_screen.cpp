#include "game/shell/splash_screen.h"

#include "engine/scene/scene_object.h"
#include "game/shell/signals/app_bootstrapped_signal.h"

namespace game::shell {

void SplashScreen::Construct(engine::signals::SignalBus& bus, engine::scene::World& world) {
    world.DontDestroyOnLoad(GameObject());
    _bootstrapped = bus.Connect<Services::Bootstrap::Signals::AppBootstrappedSignal>([this] {
        // Destroyed at the end of this frame, after the loading screen has been pushed.
        engine::scene::Destroy(GameObject());
    });
}

}  // namespace game::shell
