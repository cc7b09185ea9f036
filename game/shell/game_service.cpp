/*
 * Waits for the bootstrapped signal, then loads the battle as a coroutine in the service's task
 * scope. The menu's screens are held from Initialize until the loading screen has been popped, and
 * the start signal is fired last, so its listeners run with the battle scene loaded. A failed load
 * goes to the start-up status and ends the task before that signal.
 */
#include "game/shell/game_service.h"

#include <chrono>
#include <exception>

#include "engine/tasks/when_all.h"
#include "game/shell/loading_screen.h"
#include "game/shell/signals/app_bootstrapped_signal.h"
#include "game/shell/signals/game_signals.h"

namespace game::shell {

GameService::GameService(quillfern::navigation::StackNavigator& navigator, ISceneService& sceneService,
                         economy::GameProgressService& gameProgressService, engine::signals::SignalBus& signalBus,
                         engine::loop::MainLoop& loop, StartupStatus& startupStatus, ui::MainMenuScreen* mainMenu)
    : _navigator(navigator),
      _sceneService(sceneService),
      _gameProgressService(gameProgressService),
      _signalBus(signalBus),
      _loop(loop),
      _startupStatus(startupStatus),
      _mainMenu(mainMenu) {}

void GameService::Initialize() {
    // The menu pointer may be null, so both places that use it check first.
    if (_mainMenu) _mainMenu->HoldScreens();
    _bootstrapped = _signalBus.Connect<Services::Bootstrap::Signals::AppBootstrappedSignal>(
        [this] { _tasks.Run(StartGame()); });
}

engine::tasks::Task<void> GameService::StartGame() {
    std::exception_ptr failure;
    try {
        co_await LoadBattle();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        _startupStatus.Fail("Game start", failure);
        std::rethrow_exception(failure);  // logged by the task scope; no GameStartSignal
    }
}

engine::tasks::Task<void> GameService::LoadBattle() {
    _navigator.Push<LoadingScreen>();
    // Both must finish: a load of 300 ms still keeps the loading screen up for 1000 ms, while one
    // of 2500 ms adds no further wait.
    co_await engine::tasks::WhenAll(_sceneService.LoadScene(AvailableScenes::Battle, ISceneService::LoadSceneMode::Additive),
                                    MinimumLoadingTime());
    _navigator.Pop();
    if (_mainMenu) _mainMenu->ReleaseScreens();
    _signalBus.Fire(::Signals::GameStartSignal{_gameProgressService.GetActualLevel(),
                                               _gameProgressService.GetActualStageByLevel()});
}

engine::tasks::Task<void> GameService::MinimumLoadingTime() {
    co_await _loop.Tasks().Delay(std::chrono::milliseconds(MINIMUM_LOADING_MS));
}

}  // namespace game::shell
