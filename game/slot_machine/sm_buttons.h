#pragma once
#include <string>

#include "engine/di/inject.h"
#include "engine/signals/connection.h"
#include "engine/signals/signal_bus.h"
#include "game/ui/button.h"

namespace engine::render {
class Image;
class TextLabel;
}  // namespace engine::render

namespace game::slot_machine {

// The bet button: while shown, it shows every new bet as "BET X{bet}".
class SMBetButton : public ui::Button {
public:
    using ConstructInject = engine::di::Inject<engine::signals::SignalBus&>;
    void Construct(engine::signals::SignalBus& signalBus);
    // The label that shows the text (optional).
    void SetLabel(engine::render::TextLabel* label);

    const std::string& Text() const { return _text; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Listen();
    void SetText(std::string text);

    engine::signals::SignalBus* _signalBus = nullptr;
    engine::render::TextLabel* _label = nullptr;
    engine::signals::Connection _betChange;
    std::string _text;
};

// The spin button.
class SMSpinButton : public ui::Button {};

// The spin button that a long press switches to auto-spin. Activated, it shows its active
// sprite; deactivated, its inactive sprite when the current press was held for the hold
// threshold (auto-spin went on), its active sprite otherwise.
class SMEnableAutoSpinButton : public SMSpinButton {
public:
    std::string spinActiveTextSprite;
    std::string spinDeactiveTextSprite;

    // The image whose sprite changes (optional).
    void SetImage(engine::render::Image* image);
    const std::string& CurrentSprite() const { return _sprite; }

    void Activated() override;
    void Deactivated() override;

private:
    void ShowSprite(const std::string& sprite);

    engine::render::Image* _image = nullptr;
    std::string _sprite;
};

// Stops auto-spin; shown only while it is on.
class SMDisableAutoSpinButton : public ui::Button {};

}  // namespace game::slot_machine
