/*
 * Fills tab buttons from their settings and turns an accepted click into a signal carrying the
 * button's type. Pointer clicks and direct Click calls share one path, so both obey the
 * availability test. Until Initialize has set the type, a click reports the default ShopTab.
 */
#include "game/ui/main_menu/main_menu_button.h"

#include <algorithm>
#include <cctype>

#include "engine/render/image.h"
#include "engine/scene/field_reader.h"

namespace game::ui {

void MainMenuButton::Initialize(const MainMenuButtonSetting& settings) {
    ForceState(ButtonState::Activated);
    _buttonType = settings.buttonType;
}

void MainMenuButton::OnPointerClick(engine::ui::PointerEvent&) { Click(); }

void MainMenuButton::Click() {
    if (!IsAvailable()) return;
    _onMainMenuClick(_buttonType);
}

void TabMainMenuButton::Initialize(const MainMenuButtonSetting& settings) {
    MainMenuButton::Initialize(settings);
    _text = settings.buttonText;
    // Goes byte by byte ("Shop" becomes "SHOP"); the unsigned char parameter matters because
    // std::toupper is undefined for negative char values.
    std::transform(_text.begin(), _text.end(), _text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    _sprite = settings.buttonSprite;
    if (_buttonText) _buttonText->SetText(_text);
    // The icon's own picture: a sprite override lasts only one draw (buttons' looks use it).
    if (auto* image = dynamic_cast<engine::render::Image*>(_buttonIcon)) image->sprite = _sprite;
}

void TabMainMenuButton::FromJson(engine::scene::FieldReader& fields) {
    MainMenuButton::FromJson(fields);
    fields.ReadRef("_buttonText", _buttonText);
    fields.ReadRef("_buttonIcon", _buttonIcon);
}

}  // namespace game::ui
