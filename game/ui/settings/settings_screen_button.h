#pragma once
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/signals/connection.h"
#include "game/services/i_audio_service.h"

namespace quillfern::navigation {
class StackNavigator;
}

namespace game::ui {

class Button;

// The gear on the top bar: pushes the settings screen, unless it is already on top (a double
// click gives one screen).
class SettingsScreenButton final : public engine::scene::Component {
public:
    using ConstructInject = engine::di::Inject<quillfern::navigation::StackNavigator*, services::IAudioService*>;
    void Construct(quillfern::navigation::StackNavigator* screensNavigator, services::IAudioService* audio);
    ~SettingsScreenButton() override;

    void Open();
    // The button it listens to (what the template's field sets).
    void SetButton(Button* button);

    void OnEnable() override;
    void OnDisable() override;
    // setttingsScreenButton (a Button).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    Button* setttingsScreenButton = nullptr;
    quillfern::navigation::StackNavigator* _screensNavigator = nullptr;
    services::IAudioService* _audio = nullptr;
    engine::audio::AudioSource* _click = nullptr;
    engine::signals::Connection _buttonClick;
};

}  // namespace game::ui
