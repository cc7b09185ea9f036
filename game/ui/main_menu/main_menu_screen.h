#pragma once
#include <functional>
#include <span>
#include <vector>

#include "engine/di/inject.h"
#include "engine/scene/scene_object.h"
#include "engine/signals/connection.h"
#include "game/ui/i_main_menu_screen.h"
#include "game/ui/main_menu/main_menu_button.h"
#include "game/ui/tutorials/main_menu_tutorials.h"

namespace game::ui {

// Opens the screens behind the tabs: pushed when nothing is shown yet, otherwise the history is
// reset to that screen. Returns an identity of the screen now shown (null when none opened).
class IMainMenuScreens {
public:
    virtual ~IMainMenuScreens() = default;
    virtual const void* Current() const = 0;
    virtual const void* OpenBattleScreen() = 0;
    virtual const void* OpenTeamScreen() = 0;
};

// The tab bar at the bottom of the interface.
//
//   tab click (type)   Shop/Meta/Guild log that they were pressed; Team opens the team screen and
//                      shows the gradient; Battle opens the battle screen and hides it; the spin
//                      button changes nothing. When a screen opened: the active type becomes the
//                      type, its buttons Selected and every other Activated.
//   battle/spin swap   while the battle tab is Selected the menu's spin button stands in its place;
//                      once the tab is Activated again (another tab chosen), the tab is back.
//   tutorials          the spin step is tried whenever the spin button stands in for the battle
//                      tab and hidden when the tab is back; the team tab's steps are tried on a
//                      new stage and saved when the tab is pressed.
//   all-buttons calls  every button but the active type's and the excepted: Activated, Deactived,
//                      or back to its LastState (only from Deactived).
class MainMenuScreen : public IMainMenuScreen {
public:
    using Inject = engine::di::Inject<IMainMenuScreens&>;
    using Interfaces = engine::di::Interfaces<IMainMenuScreen>;
    explicit MainMenuScreen(IMainMenuScreens& screens) : _screens(screens) {}

    using IMainMenuScreen::ActivatedAllButton;
    using IMainMenuScreen::DeactivatedAllButton;
    using IMainMenuScreen::ResetAllButton;

    // The first frame's set-up, with the buttons made from the tab list in order (their
    // Initialize is called here): opens the battle tab, then sets up the battle/spin swap.
    void Setup(std::span<MainMenuButton* const> buttons, std::span<const MainMenuButtonSetting> settings);
    // Releases every button subscription (the view's destruction).
    void Teardown();

    void SetScreen(MainMenuButtonType type) { SetScreenActive(type); }
    // While held, the screen tabs open nothing and the last one asked for waits: the loading
    // screen is on the stack then, and a reset to a tab's screen would take it away from under
    // whoever pops it. Release opens the waiting tab (the battle tab unless another was asked for).
    void HoldScreens() { _held = true; }
    void ReleaseScreens();
    bool ScreensHeld() const { return _held; }
    Button* GetMenuButton(MainMenuButtonType type) override;
    // Every button, in the tab list's order (empty before Setup).
    std::span<MainMenuButton* const> Buttons() const { return _buttons; }
    void ActivatedAllButton(std::span<const MainMenuButtonType> except) override;
    void DeactivatedAllButton(std::span<const MainMenuButtonType> except) override;
    void ResetAllButton(std::span<const MainMenuButtonType> except) override;

    MainMenuButtonType ActiveScreenType() const { return _activeScreenType; }
    bool GradientShown() const { return _gradientShown; }
    // The image shown behind the team screen (optional).
    void SetGradient(engine::scene::SceneObject* gradient) { _gradient = gradient; }
    // Fired just before the team screen opens (the team-show notice and its tutorials hang here).
    void SetOnTeamShow(std::function<void()> handler) { _onTeamShow = std::move(handler); }
    // The menu's tutorial steps (optional; none are tried without).
    void SetTutorials(MainMenuTutorials* tutorials) { _tutorials = tutorials; }
    // A new stage was reached: the team tab's steps.
    void CheckTutorials();
    // A subscription that reaches the buttons: released with them (Teardown).
    void KeepConnection(engine::signals::Connection connection) { _connections.push_back(std::move(connection)); }

private:
    void SetScreenActive(MainMenuButtonType type);
    void ShowGradient(bool value);
    void CheckSpinTutorial();
    template <class F>
    void ForEachNotExcepted(std::span<const MainMenuButtonType> except, F&& f);

    IMainMenuScreens& _screens;
    std::vector<MainMenuButton*> _buttons;
    MainMenuButton* _menuSpinMainMenuButton = nullptr;
    MainMenuButtonType _activeScreenType = MainMenuButtonType::BattleTab;
    const void* _activeScreen = nullptr;
    bool _gradientShown = false;
    bool _held = false;
    MainMenuButtonType _heldType = MainMenuButtonType::BattleTab;
    engine::scene::SceneObject* _gradient = nullptr;
    std::function<void()> _onTeamShow;
    MainMenuTutorials* _tutorials = nullptr;
    std::vector<engine::signals::Connection> _connections;
};

}  // namespace game::ui
