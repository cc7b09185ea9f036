/*
 * Gives tests a hand-driven source of focus and quit signals: SetFocus and Quit invoke the same
 * callbacks that code under test subscribes to through the interface.
 */
#pragma once
#include "engine/platform/platform.h"

namespace test_fakes {

class FakeAppEvents final : public engine::platform::IAppEvents {
public:
    bool IsFocused() const override { return focused; }
    engine::signals::Callback<bool>& FocusChanged() override { return focusChanged; }
    engine::signals::Callback<>& Quitting() override { return quitting; }

    void SetFocus(bool hasFocus) {
        // The flag changes before the callback runs, so a listener that asks IsFocused from inside
        // it already gets the new value.
        focused = hasFocus;
        focusChanged.Invoke(hasFocus);
    }
    void Quit() { quitting.Invoke(); }

    bool focused = true;
    engine::signals::Callback<bool> focusChanged;
    engine::signals::Callback<> quitting;
};

}  // namespace test_fakes
