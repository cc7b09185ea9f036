#pragma once
#include "engine/signals/connection.h"
#include "game/shell/game_driver.h"

namespace engine::scene {
class SceneManager;
}
namespace game::economy {
class ICurrencyService;
}

namespace game::shell {

// --auto-play and the simulator: auto-spin on from the first turn, and on again whenever the
// game switched it off (energy ran short, the team was wiped) as soon as a spin can be paid, so
// the battle plays on without a hand. The result screens close themselves too (the victory screen
// after its timer, the defeat screen at once, the low-energy screen once a spin can be paid)
// through the auto-close the composition root binds before the project starts.
class AutoPlay final : public IGameDriver {
public:
    void Attach(engine::di::Container& project, engine::loop::MainLoop& loop) override;
    std::optional<int> AfterFrame() override;
    void Detach() override;

private:
    engine::scene::SceneManager* _scenes = nullptr;
    economy::ICurrencyService* _currency = nullptr;
    bool _started = false;
    engine::signals::Connection _gameStart;
};

}  // namespace game::shell
