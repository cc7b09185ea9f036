#pragma once
#include <string>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/data/enum_names.h"
#include "engine/scene/component.h"
#include "engine/signals/connection.h"

namespace engine::ui {

class Toggle;

// The looks a selectable view shows, each an animator trigger of the same name (a card chosen
// in a grid, a toggle switched on, a greyed control).
enum class LookState { Normal, Highlighted, Pressed, Selected, Disabled };

// Plays the look of each new state on an animator: a change fires the trigger named after the
// state (the names can be changed per look), the same state again fires nothing. Without an
// animator set it takes the one on its own object at Awake; without any, a change shows nothing.
class StateLook : public scene::Component {
public:
    LookState State() const { return _state; }
    void SetState(LookState state);
    void SetAnimator(animation::Animator* animator) { _animator = animator; }
    animation::Animator* Animator() const { return _animator; }
    const std::string& TriggerName(LookState state) const { return _triggers[static_cast<int>(state)]; }

    void Awake() override;
    // {"normal": "...", "highlighted": "...", "pressed": "...", "selected": "...", "disabled": "..."}
    // rename the triggers; "state" the look it starts with.
    void FromJson(scene::FieldReader& fields) override;

private:
    LookState _state = LookState::Normal;
    animation::Animator* _animator = nullptr;
    std::string _triggers[5] = {"Normal", "Highlighted", "Pressed", "Selected", "Disabled"};
};

// A toggle's looks: Selected while it is on, Normal while off, Disabled while it takes no clicks.
// It sits on the toggle's object beside a StateLook, which it creates when there is none.
class ToggleLook : public scene::Component {
public:
    void Awake() override;
    void LateUpdate(float deltaTime) override;
    void OnDestroy() override;
    // The look the toggle's state asks for now.
    static LookState LookOf(const Toggle& toggle);

private:
    void Show();
    Toggle* _toggle = nullptr;
    StateLook* _look = nullptr;
    signals::Connection _changed;
};

}  // namespace engine::ui

namespace engine::data {

template <>
struct EnumTable<ui::LookState> {
    static constexpr std::string_view kTypeName = "LookState";
    static constexpr EnumEntry<ui::LookState> kEntries[] = {
        {ui::LookState::Normal, "Normal"},     {ui::LookState::Highlighted, "Highlighted"},
        {ui::LookState::Pressed, "Pressed"},   {ui::LookState::Selected, "Selected"},
        {ui::LookState::Disabled, "Disabled"},
    };
    static std::span<const EnumEntry<ui::LookState>> Entries() { return kEntries; }
};

}  // namespace engine::data
