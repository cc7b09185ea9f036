#pragma once
#include "engine/di/inject.h"
#include "engine/di/lifecycle.h"
#include "engine/loop/main_loop.h"
#include "engine/signals/connection.h"
#include "engine/signals/signal_bus.h"
#include "engine/tasks/task.h"
#include "game/economy/game_progress_service.h"
#include "game/shell/i_scene_service.h"
#include "game/shell/startup_status.h"
#include "game/ui/main_menu/main_menu_screen.h"
#include "libs/navigation/stack_navigator.h"

namespace game::shell {

// Starts the game once the app is bootstrapped: the loading screen covers the battle scene's
// load (for at least MINIMUM_LOADING_MS), then GameStartSignal tells everyone where the player is.
// The main menu's tabs open no screen until the loading screen is gone; then the menu opens the
// battle screen (the screen order is loading, then battle, whichever frame the menu wakes in).
class GameService final : public engine::di::IInitializable {
public:
    static constexpr int MINIMUM_LOADING_MS = 1000;

    using Inject = engine::di::Inject<quillfern::navigation::StackNavigator&, ISceneService&,
                                      economy::GameProgressService&, engine::signals::SignalBus&,
                                      engine::loop::MainLoop&, StartupStatus&, ui::MainMenuScreen*>;

    GameService(quillfern::navigation::StackNavigator& navigator, ISceneService& sceneService,
                economy::GameProgressService& gameProgressService, engine::signals::SignalBus& signalBus,
                engine::loop::MainLoop& loop, StartupStatus& startupStatus, ui::MainMenuScreen* mainMenu = nullptr);

    void Initialize() override;

private:
    engine::tasks::Task<void> StartGame();
    engine::tasks::Task<void> LoadBattle();
    engine::tasks::Task<void> MinimumLoadingTime();

    quillfern::navigation::StackNavigator& _navigator;
    ISceneService& _sceneService;
    economy::GameProgressService& _gameProgressService;
    engine::signals::SignalBus& _signalBus;
    engine::loop::MainLoop& _loop;
    StartupStatus& _startupStatus;
    ui::MainMenuScreen* _mainMenu;
    engine::signals::Connection _bootstrapped;
    engine::tasks::TaskScope _tasks;  // last: no step resumes into a destroyed service
};

}  // namespace game::shell
