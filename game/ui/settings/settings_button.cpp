/*
 * Turns a button's clicks into clicks that carry a settings type, and shows a state it is told.
 * The switch holds no on or off state of its own: Click only notifies, and the picture changes
 * when a listener calls SetButtonIcon.
 */
#include "game/ui/settings/settings_button.h"

#include "engine/render/image.h"
#include "engine/render/text_label.h"
#include "engine/scene/field_reader.h"
#include "game/ui/button.h"

namespace game::ui {

void SettingsButton::SetButtonIcon(bool isActive) {
    if (buttonIcon) buttonIcon->sprite = isActive ? enabledIcon : disabledIcon;
    if (stateLabel) stateLabel->SetText(isActive ? "ON" : "OFF");
}

const std::string& SettingsButton::ShownIcon() const {
    // The result is a reference, so the answer for a missing image must be a string that outlives
    // the call.
    static const std::string kNone;
    return buttonIcon ? buttonIcon->sprite : kNone;
}

void SettingsButton::Click() { _onButtonClick(settingsType); }

void SettingsButton::OnEnable() {
    if (button) _buttonClick = button->ConnectClick([this] { Click(); });
}

void SettingsButton::OnDisable() { _buttonClick.Reset(); }

void SettingsButton::FromJson(engine::scene::FieldReader& f) {
    f.Read("enabledIcon", enabledIcon);
    f.Read("disabledIcon", disabledIcon);
    f.ReadRef("buttonIcon", buttonIcon);
    f.ReadRef("button", button);
    f.Read("settingsType", settingsType);
    f.ReadRef("stateLabel", stateLabel);
}

}  // namespace game::ui
