/*
 * Keeps the bet button's text and the auto-spin button's sprite up to date. Each button remembers
 * what it last showed, so a label or image attached later catches up at once. The bet button
 * listens for bet changes once it has both a signal bus and been enabled, in whichever order these
 * come.
 */
#include "game/slot_machine/sm_buttons.h"

#include <fmt/format.h>

#include "engine/render/image.h"
#include "engine/render/text_label.h"
#include "game/slot_machine/slot_machine_signals.h"

namespace game::slot_machine {

void SMBetButton::Construct(engine::signals::SignalBus& signalBus) {
    _signalBus = &signalBus;
    // Covers a button enabled before it had a bus, when Listen returned without connecting.
    if (IsActiveAndEnabled()) Listen();
}

void SMBetButton::SetLabel(engine::render::TextLabel* label) {
    _label = label;
    if (!_label) return;
    // Before the first bet change the button has no text of its own: the label's opening bet stands.
    if (_text.empty()) _text = _label->Text();
    else _label->SetText(_text);
}

void SMBetButton::OnEnable() { Listen(); }

void SMBetButton::OnDisable() { _betChange.Reset(); }

// The handler captures `this`, so the connection must not outlive the button.
void SMBetButton::OnDestroy() { _betChange.Reset(); }

void SMBetButton::Listen() {
    // Construct and OnEnable can both get here; the check keeps it to one connection.
    if (!_signalBus || _betChange.Connected()) return;
    _betChange = _signalBus->Connect<signals::BetChangeSignal>(
        [this](const signals::BetChangeSignal& signal) { SetText(fmt::format("BET X{}", signal.bet)); });
}

void SMBetButton::SetText(std::string text) {
    _text = std::move(text);
    if (_label) _label->SetText(_text);
}

void SMEnableAutoSpinButton::SetImage(engine::render::Image* image) {
    _image = image;
    // An empty sprite means none has been chosen yet, so the image keeps its own.
    if (_image && !_sprite.empty()) _image->sprite = _sprite;
}

void SMEnableAutoSpinButton::Activated() {
    SMSpinButton::Activated();
    ShowSprite(spinActiveTextSprite);
}

void SMEnableAutoSpinButton::Deactivated() {
    SMSpinButton::Deactivated();
    // A threshold of 0 or less turns holding off; without the first test, a threshold of 0 would
    // make every press count as held.
    const bool heldToAuto = MaxHoltTime() > 0 && HoldTime() >= MaxHoltTime();
    ShowSprite(heldToAuto ? spinDeactiveTextSprite : spinActiveTextSprite);
}

void SMEnableAutoSpinButton::ShowSprite(const std::string& sprite) {
    _sprite = sprite;
    if (_image) _image->sprite = _sprite;
}

}  // namespace game::slot_machine
