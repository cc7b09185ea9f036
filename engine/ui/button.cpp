/*
 * Turns the button's logical state into a tint and a sprite, asking the logic afresh on each call,
 * and loads its settings from named fields.
 */
#include "engine/ui/button.h"

#include "engine/scene/field_reader.h"
#include "engine/ui/ui_fields.h"

namespace engine::ui {

Color Button::LookColor() const {
    switch (logic.Look()) {
        case ButtonLook::Pressed: return pressedColor;
        case ButtonLook::Disabled: return disabledColor;
        default: return normalColor;
    }
}

const std::string& Button::LookSprite() const {
    // Returned by reference, so the empty string has to outlive the call.
    static const std::string kNone;
    switch (logic.Look()) {
        case ButtonLook::Pressed: return pressedSprite;
        case ButtonLook::Disabled: return disabledSprite;
        default: return kNone;
    }
}

void Button::FromJson(scene::FieldReader& f) {
    bool interactable = true;
    // Goes through the setter only when the read succeeds, so the logic's own rules apply: a
    // negative holdSeconds, for example, is stored as 0.
    if (f.Read("interactable", interactable)) logic.SetInteractable(interactable);
    float hold = 0;
    if (f.Read("holdSeconds", hold)) logic.SetHoldSeconds(hold);
    bool holdCancels = false;
    if (f.Read("holdCancelsClick", holdCancels)) logic.SetHoldCancelsClick(holdCancels);
    f.Read("normalColor", normalColor);
    f.Read("pressedColor", pressedColor);
    f.Read("disabledColor", disabledColor);
    f.Read("pressedScale", pressedScale);
    f.Read("pressedSprite", pressedSprite);
    f.Read("disabledSprite", disabledSprite);
}

}  // namespace engine::ui
