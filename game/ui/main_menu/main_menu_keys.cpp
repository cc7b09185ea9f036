/*
 * Maps a digit key to a tab by its position among the menu's buttons and submits that tab if it
 * can be pressed, reporting whether the key was used.
 */
#include "game/ui/main_menu/main_menu_keys.h"

#include "engine/scene/scene_object.h"

namespace game::ui {

MainMenuKeys::MainMenuKeys(engine::input::InputKeys* keys, const engine::input::KeyboardFocus* focus,
                           MainMenuScreen& menu)
    : _focus(focus), _menu(menu) {
    if (keys != nullptr)
        _subscription = keys->Subscribe(kPriority, [this](engine::input::KeyPress k) { return Handle(k); });
}

MainMenuButton* MainMenuKeys::Tab(int index) const {
    int at = 0;
    for (MainMenuButton* b : _menu.Buttons()) {
        // Skipped entries do not use up a position: for shop, spin, team, index 1 is team. Hidden
        // tabs do count, so a tab's digit stays the same while another is hidden.
        if (!b || b->ButtonType() == MainMenuButtonType::SpinButton) continue;
        if (at++ == index) return b;
    }
    return nullptr;
}

bool MainMenuKeys::Handle(engine::input::KeyPress key) {
    using engine::input::Key;
    // Digit1 gives index 0 and Digit5 index 4; the subtraction relies on the digit keys having
    // consecutive values.
    if (key.key < Key::Digit1 || key.key > Key::Digit5) return false;
    MainMenuButton* tab = Tab(static_cast<int>(key.key) - static_cast<int>(Key::Digit1));
    if (!tab || !tab->GameObject().ActiveInHierarchy() || !tab->CanSubmit()) return false;
    if (_focus && _focus->Covered(tab)) return false;
    tab->Submit();
    return true;
}

}  // namespace game::ui
