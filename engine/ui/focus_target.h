#pragma once

namespace engine::ui {

// Something the keyboard focus can stand on and press: Enter on it does what a click does.
class IFocusTarget {
public:
    virtual ~IFocusTarget() = default;
    // False while a click would be refused (a disabled button): the focus passes it by.
    virtual bool CanSubmit() const = 0;
    virtual void Submit() = 0;
};

}  // namespace engine::ui
