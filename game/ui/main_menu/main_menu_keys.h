#pragma once
#include "engine/input/input_keys.h"
#include "engine/input/keyboard_focus.h"
#include "engine/signals/connection.h"
#include "game/ui/main_menu/main_menu_screen.h"

namespace game::ui {

// Keys 1-5 press the tabs in the order the tab bar shows them (the spin button is no tab), the
// way a click does: refused for a hidden tab (the battle tab while it is chosen), a deactivated
// one (while a spin runs) or one under a modal's backdrop.
class MainMenuKeys final {
public:
    // With the slot machine's keys, below every screen's own.
    static constexpr int kPriority = 10;

    // Without keys it listens to nothing; without a focus nothing counts as covered.
    MainMenuKeys(engine::input::InputKeys* keys, const engine::input::KeyboardFocus* focus, MainMenuScreen& menu);

    // The tab at a 0-based position of the bar, or null.
    MainMenuButton* Tab(int index) const;

private:
    bool Handle(engine::input::KeyPress key);

    const engine::input::KeyboardFocus* _focus;
    MainMenuScreen& _menu;
    engine::signals::Connection _subscription;
};

}  // namespace game::ui
