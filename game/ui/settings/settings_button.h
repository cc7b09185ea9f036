#pragma once
#include <string>

#include "engine/scene/component.h"
#include "engine/signals/callback.h"
#include "engine/signals/connection.h"
#include "game/ui/settings/settings_type.h"

namespace engine::render {
class Image;
class TextLabel;
}

namespace game::ui {

class Button;

// One switch: its button passes the switch's type to the listeners on every click (only while
// the switch is enabled), and its icon shows the on or the off picture.
class SettingsButton final : public engine::scene::Component {
public:
    using Listener = engine::signals::Callback<SettingsType>::Handler;

    SettingsType GetSettingsType() const { return settingsType; }
    engine::signals::Token AddOnSettingsButtonClickListener(Listener listener) {
        return _onButtonClick.Add(std::move(listener));
    }
    void RemoveOnSettingsButtonClickListener(engine::signals::Token token) { _onButtonClick.Remove(token); }
    // The same, removed when the connection goes.
    [[nodiscard]] engine::signals::Connection ConnectOnSettingsButtonClick(Listener listener) {
        return _onButtonClick.Connect(std::move(listener));
    }
    std::size_t ListenerCount() const { return _onButtonClick.Count(); }
    // enabledIcon when true, disabledIcon when false.
    void SetButtonIcon(bool isActive);
    const std::string& ShownIcon() const;

    // A click as the button gives it (also what keys and tests call).
    void Click();

    void OnEnable() override;
    void OnDisable() override;
    // enabledIcon, disabledIcon (sprites), buttonIcon (an Image), button (a Button), settingsType;
    // optional stateLabel (a Text showing "ON" or "OFF" with the icon).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    std::string enabledIcon;
    std::string disabledIcon;
    engine::render::Image* buttonIcon = nullptr;
    Button* button = nullptr;
    engine::render::TextLabel* stateLabel = nullptr;
    SettingsType settingsType = SettingsType::Audio;
    engine::signals::Callback<SettingsType> _onButtonClick;
    engine::signals::Connection _buttonClick;
};

}  // namespace game::ui
