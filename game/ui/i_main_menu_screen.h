#pragma once
#include <initializer_list>
#include <span>

#include "game/ui/button.h"
#include "game/ui/main_menu_button_type.h"

namespace game::ui {

// What other systems use of the main menu's tab bar: its buttons, and putting all of them but
// the active screen's (and the excepted types) into one state at once. The slot machine
// deactivates the tabs while a spin runs and puts them back afterwards.
class IMainMenuScreen {
public:
    virtual ~IMainMenuScreen() = default;

    // The first button of that type, or null.
    virtual Button* GetMenuButton(MainMenuButtonType type) = 0;
    // Every button whose type is neither the active screen's nor excepted: Activated, Deactived,
    // or back to its own LastState.
    virtual void ActivatedAllButton(std::span<const MainMenuButtonType> except) = 0;
    virtual void DeactivatedAllButton(std::span<const MainMenuButtonType> except) = 0;
    virtual void ResetAllButton(std::span<const MainMenuButtonType> except) = 0;

    void ActivatedAllButton(std::initializer_list<MainMenuButtonType> except = {}) {
        ActivatedAllButton(std::span<const MainMenuButtonType>(except.begin(), except.size()));
    }
    void DeactivatedAllButton(std::initializer_list<MainMenuButtonType> except = {}) {
        DeactivatedAllButton(std::span<const MainMenuButtonType>(except.begin(), except.size()));
    }
    void ResetAllButton(std::initializer_list<MainMenuButtonType> except = {}) {
        ResetAllButton(std::span<const MainMenuButtonType>(except.begin(), except.size()));
    }
};

}  // namespace game::ui
