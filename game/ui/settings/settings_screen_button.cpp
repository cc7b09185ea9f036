/*
 * Opens the settings screen from a button, with a click sound. The button's connection is made in
 * OnEnable and dropped in OnDisable, and SetButton moves it to another button.
 */
#include "game/ui/settings/settings_screen_button.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/field_reader.h"
#include "game/ui/button.h"
#include "game/ui/settings/settings_screen.h"
#include "libs/navigation/stack_navigator.h"

namespace game::ui {

void SettingsScreenButton::Construct(quillfern::navigation::StackNavigator* screensNavigator,
                                     services::IAudioService* audio) {
    _screensNavigator = screensNavigator;
    _audio = audio;
}

SettingsScreenButton::~SettingsScreenButton() {
    _buttonClick.Reset();
    if (_audio && _click) _audio->ReleaseSource(_click);
}

void SettingsScreenButton::Open() {
    if (!_screensNavigator) return;
    // Tested before the sound, so the second half of a double click is silent too. With no current
    // screen the cast gives null and the push goes ahead.
    if (dynamic_cast<SettingsScreen*>(_screensNavigator->Current())) return;
    if (_audio && !_click) _click = _audio->GetSource(services::AudioSourceType::Click);
    if (_click) _click->PlayOneShot(_click->clip);
    _screensNavigator->Push<SettingsScreen>();
}

void SettingsScreenButton::SetButton(Button* button) {
    // The old button must let go first, or it could still open the screen. OnEnable is then called
    // directly to listen to the new one; a null button leaves no listener.
    _buttonClick.Reset();
    setttingsScreenButton = button;
    OnEnable();
}

void SettingsScreenButton::OnEnable() {
    if (setttingsScreenButton) _buttonClick = setttingsScreenButton->ConnectClick([this] { Open(); });
}

void SettingsScreenButton::OnDisable() { _buttonClick.Reset(); }

// The key is spelled with three t's and has to match the data, so renaming it here alone would
// lose the button.
void SettingsScreenButton::FromJson(engine::scene::FieldReader& f) { f.ReadRef("setttingsScreenButton", setttingsScreenButton); }

}  // namespace game::ui
