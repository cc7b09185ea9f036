#pragma once
#include <string>

#include "engine/render/text_label.h"
#include "engine/render/ui_graphic.h"
#include "engine/signals/callback.h"
#include "game/ui/button.h"
#include "game/ui/main_menu_button_type.h"

namespace game::ui {

// One entry of the tab list, in display order.
struct MainMenuButtonSetting {
    std::string mainMenuButtonTemplate;
    MainMenuButtonType buttonType = MainMenuButtonType::ShopTab;
    std::string buttonText;
    std::string buttonSprite;
};

// A button of the tab bar: a click (while available) says which type was clicked and nothing
// else; the plain button's click look and OnClick do not run.
class MainMenuButton : public Button {
public:
    virtual MainMenuButtonType ButtonType() const { return _buttonType; }
    // Activated without a change event, and the setting's type.
    virtual void Initialize(const MainMenuButtonSetting& settings);

    void OnPointerClick(engine::ui::PointerEvent& event) override;
    // Raises what a click raises.
    void Click();

    using TypeHandler = engine::signals::Callback<MainMenuButtonType>::Handler;
    [[nodiscard]] engine::signals::Connection ConnectMainMenuClick(TypeHandler handler) {
        return _onMainMenuClick.Connect(std::move(handler));
    }

protected:
    void SetButtonType(MainMenuButtonType type) { _buttonType = type; }

private:
    MainMenuButtonType _buttonType = MainMenuButtonType::ShopTab;
    engine::signals::Callback<MainMenuButtonType> _onMainMenuClick;
};

// A tab with a label, shown in upper case, and an icon.
class TabMainMenuButton : public MainMenuButton {
public:
    void SetLabel(engine::render::TextLabel* label) { _buttonText = label; }
    void SetIcon(engine::render::UiGraphic* icon) { _buttonIcon = icon; }
    const std::string& Text() const { return _text; }
    const std::string& Sprite() const { return _sprite; }

    void Initialize(const MainMenuButtonSetting& settings) override;
    // The plain button's fields, then _buttonText and _buttonIcon (paths to a Text and an Image).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    engine::render::TextLabel* _buttonText = nullptr;
    engine::render::UiGraphic* _buttonIcon = nullptr;
    std::string _text;
    std::string _sprite;
};

class SpinMainMenuButton : public MainMenuButton {};

}  // namespace game::ui
