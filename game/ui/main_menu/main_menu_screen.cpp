/*
 * Runs the tab bar: clicks, Setup and SetScreen all go through SetScreenActive, which opens a
 * screen and then updates the button states. Those state changes in turn drive the swap of the
 * battle tab and the spin button, and with it the spin tutorial. The active type and screen are
 * replaced only after a different screen has really opened, and the calls that change many buttons
 * use that type to leave the active tab alone. While screens are held, a request is only
 * remembered until ReleaseScreens.
 */
#include "game/ui/main_menu/main_menu_screen.h"

#include <algorithm>
#include <exception>

#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/log_texts.h"

namespace game::ui {

void MainMenuScreen::Setup(std::span<MainMenuButton* const> buttons, std::span<const MainMenuButtonSetting> settings) {
    // Buttons and settings are paired by index, so the surplus of the longer list is ignored, and
    // a null button skips its setting too.
    const std::size_t n = std::min(buttons.size(), settings.size());
    for (std::size_t i = 0; i < n; ++i) {
        MainMenuButton* button = buttons[i];
        if (!button) continue;
        button->Initialize(settings[i]);
        _connections.push_back(button->ConnectMainMenuClick([this](MainMenuButtonType t) { SetScreenActive(t); }));
        _buttons.push_back(button);
    }
    // Runs before the swap handler is connected, so the battle tab's Selected change made here
    // does not reach it; the end of Setup therefore puts the swap in place by hand.
    SetScreenActive(MainMenuButtonType::BattleTab);
    Button* battle = GetMenuButton(MainMenuButtonType::BattleTab);
    Button* spin = GetMenuButton(MainMenuButtonType::SpinButton);
    // The swap needs both buttons; without either, the bar works with plain tabs.
    if (!battle || !spin) return;
    _connections.push_back(battle->ConnectButtonState([this, battle, spin](ButtonState state) {
        if (state == ButtonState::Activated) {
            battle->SetActive(true);
            spin->SetActive(false);
            if (_tutorials) _tutorials->HideTutorialPart();
        } else if (state == ButtonState::Selected) {
            battle->SetActive(false);
            spin->SetActive(true);
            CheckSpinTutorial();
        }
    }));
    battle->SetActive(false);
    spin->SetActive(true);
    // While the loading screen is up the battle tab waits; its selection tries the step then.
    if (!_held) CheckSpinTutorial();
}

void MainMenuScreen::CheckSpinTutorial() {
    Button* spin = GetMenuButton(MainMenuButtonType::SpinButton);
    if (_tutorials && spin) _tutorials->CheckSpinTutorial(spin->GameObject().GetComponent<engine::ui::RectTransform>());
}

void MainMenuScreen::CheckTutorials() {
    Button* team = GetMenuButton(MainMenuButtonType::TeamTab);
    if (_tutorials && team) _tutorials->CheckTeamTabTutorials(team->GameObject().GetComponent<engine::ui::RectTransform>());
}

void MainMenuScreen::Teardown() { _connections.clear(); }

Button* MainMenuScreen::GetMenuButton(MainMenuButtonType type) {
    auto it = std::find_if(_buttons.begin(), _buttons.end(), [type](auto* b) { return b->ButtonType() == type; });
    return it == _buttons.end() ? nullptr : *it;
}

void MainMenuScreen::ReleaseScreens() {
    if (!_held) return;
    // Must be cleared first, or SetScreenActive would just store the type again and open nothing.
    _held = false;
    SetScreenActive(_heldType);
}

void MainMenuScreen::SetScreenActive(MainMenuButtonType type) {
    // The last request wins: Team then Battle while held opens only Battle on release. The other
    // types pass through, as they open no screen.
    if (_held && (type == MainMenuButtonType::TeamTab || type == MainMenuButtonType::BattleTab)) {
        _heldType = type;
        return;
    }
    const void* opened = nullptr;
    try {
        switch (type) {
            case MainMenuButtonType::ShopTab: engine::log::Info(log_texts::kShopTabPressed); break;
            case MainMenuButtonType::MetaTab: engine::log::Info(log_texts::kMetaTabPressed); break;
            case MainMenuButtonType::GuildTab: engine::log::Info(log_texts::kGuildTabPressed); break;
            case MainMenuButtonType::TeamTab:
                // The notice and the saving of the tutorial steps both come before the screen
                // opens, so they have happened even if opening then throws.
                if (_onTeamShow) _onTeamShow();
                if (_tutorials) _tutorials->SaveTeamTabTutorials();
                opened = _screens.OpenTeamScreen();
                ShowGradient(true);
                break;
            case MainMenuButtonType::BattleTab:
                opened = _screens.OpenBattleScreen();
                ShowGradient(false);
                break;
            case MainMenuButtonType::SpinButton: break;
        }
    } catch (const std::exception& e) {
        // A screen that cannot be made ends this click only; the tabs stay as they were.
        engine::log::Error(log_texts::kScreenOpenFailed, engine::data::EnumToName(type), e.what());
        return;
    }
    // Tabs without a screen leave this null, and a click on the tab already open returns the same
    // identity; in both cases the button states stay untouched.
    if (!opened || opened == _activeScreen) return;
    _activeScreen = opened;
    _activeScreenType = type;
    for (auto* b : _buttons) {
        // The battle tab's change to Selected or Activated made here is what triggers the swap
        // handler from Setup.
        if (b->ButtonType() == type) b->Selected();
        else b->Activated();
    }
}

void MainMenuScreen::ShowGradient(bool value) {
    _gradientShown = value;
    if (_gradient) _gradient->SetActive(value);
}

template <class F>
void MainMenuScreen::ForEachNotExcepted(std::span<const MainMenuButtonType> except, F&& f) {
    for (auto* b : _buttons) {
        const auto type = b->ButtonType();
        // Only the active type itself is skipped: during battle the spin button has a type of its
        // own and is changed too unless the caller excepts it.
        if (type == _activeScreenType || std::find(except.begin(), except.end(), type) != except.end()) continue;
        f(*b);
    }
}

void MainMenuScreen::ActivatedAllButton(std::span<const MainMenuButtonType> except) {
    ForEachNotExcepted(except, [](Button& b) { b.Activated(); });
}

void MainMenuScreen::DeactivatedAllButton(std::span<const MainMenuButtonType> except) {
    ForEachNotExcepted(except, [](Button& b) { b.Deactivated(); });
}

void MainMenuScreen::ResetAllButton(std::span<const MainMenuButtonType> except) {
    ForEachNotExcepted(except, [](Button& b) { b.ResetToLastState(); });
}

}  // namespace game::ui
