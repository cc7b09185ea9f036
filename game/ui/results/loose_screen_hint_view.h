#pragma once
#include "engine/render/image.h"
#include "engine/render/text_label.h"
#include "engine/scene/component.h"
#include "engine/signals/callback.h"
#include "engine/signals/connection.h"
#include "game/ui/button.h"
#include "game/ui/main_menu_button_type.h"
#include "game/ui/results/loose_screen_config.h"

namespace game::ui {

// One hint on the defeat screen: a picture, a text and a go button that names the tab the hint
// leads to. It listens to its button only while enabled.
class LooseScreenHintView final : public engine::scene::Component {
public:
    using GoHandler = engine::signals::Callback<MainMenuButtonType>::Handler;

    // Keeps the tab, shows the text and the picture.
    void SetHitInfoInfo(const LooseScreenHintInfo& hintInfo);
    MainMenuButtonType ScreenType() const { return _screenType; }
    const std::string& HintText() const { return _hintTextValue; }
    Button* GoButton() const { return _goButton; }

    engine::signals::Token AddOnGoClickListener(GoHandler listener) { return _onGoButtonClick.Add(std::move(listener)); }
    void RemoveOnGoClickListener(engine::signals::Token token) { _onGoButtonClick.Remove(token); }
    [[nodiscard]] engine::signals::Connection ConnectGoClick(GoHandler listener) {
        return _onGoButtonClick.Connect(std::move(listener));
    }

    void OnEnable() override;
    void OnDisable() override;
    // background (an Image), goButton, hintText (a label).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    engine::render::Image* _background = nullptr;
    Button* _goButton = nullptr;
    engine::render::TextLabel* _hintText = nullptr;
    MainMenuButtonType _screenType = MainMenuButtonType::TeamTab;
    std::string _hintTextValue;
    engine::signals::Callback<MainMenuButtonType> _onGoButtonClick;
    engine::signals::Connection _goConnection;
};

}  // namespace game::ui
