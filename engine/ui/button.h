#pragma once
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/button_logic.h"
#include "engine/ui/focus_target.h"

namespace engine::ui {

// A push button on an interface object: pressed, normal and disabled looks are a tint and a
// scale on everything the object draws (and optional sprites for its image), plus a click and
// an optional press-and-hold.
class Button : public scene::Component, public IPointerHandler, public IFocusTarget {
public:
    ButtonLogic logic;

    Color normalColor = Color::White();
    Color pressedColor{0.82f, 0.82f, 0.82f, 1};
    Color disabledColor{0.55f, 0.55f, 0.55f, 0.7f};
    float pressedScale = 0.95f;
    std::string pressedSprite;   // empty: the image keeps its sprite
    std::string disabledSprite;

    signals::Callback<>& OnClick() { return logic.onClick; }
    signals::Callback<>& OnPress() { return logic.onPress; }
    signals::Callback<>& OnRelease() { return logic.onRelease; }
    signals::Callback<>& OnHold() { return logic.onHold; }
    bool Interactable() const { return logic.Interactable(); }
    void SetInteractable(bool value) { logic.SetInteractable(value); }
    ButtonLook Look() const { return logic.Look(); }
    Color LookColor() const;
    float LookScale() const { return logic.Look() == ButtonLook::Pressed ? pressedScale : 1.0f; }
    // The sprite the object's image shows now (empty: its own).
    const std::string& LookSprite() const;

    std::uint32_t HandledEvents() const override { return logic.HandledEvents(); }
    void OnPointerDown(PointerEvent& e) override { logic.OnPointerDown(e); }
    void OnPointerUp(PointerEvent& e) override { logic.OnPointerUp(e); }
    void OnPointerClick(PointerEvent& e) override { logic.OnPointerClick(e); }

    bool CanSubmit() const override { return Interactable(); }
    void Submit() override { logic.Submit(); }

    void Update(float dt) override { logic.Update(dt); }
    void OnDisable() override { logic.Cancel(); }
    void FromJson(scene::FieldReader& fields) override;
};

}  // namespace engine::ui
