#pragma once
#include "engine/platform/platform.h"

namespace engine::platform {

// Focus and quit notifications, driven by whoever knows: the window (focus gained or lost, close
// button), the signal watcher (SIGINT, SIGTERM) or --quit-after-start. Listeners hear changes only:
// a repeated focus state or a second quit request is not passed on.
class AppEvents final : public IAppEvents {
public:
    explicit AppEvents(bool focused = true) : _focused(focused) {}

    bool IsFocused() const override { return _focused; }
    signals::Callback<bool>& FocusChanged() override { return _focusChanged; }
    signals::Callback<>& Quitting() override { return _quitting; }

    void SetFocused(bool focused) {
        if (focused == _focused) return;
        _focused = focused;
        _focusChanged(focused);
    }
    void NotifyQuit() {
        if (_quit) return;
        _quit = true;
        _quitting();
    }
    bool HasQuit() const { return _quit; }

    // Takes another source's focus (the window's input) as this one's, from now until the
    // connection goes.
    [[nodiscard]] signals::Connection FollowFocusOf(IAppEvents& source) {
        SetFocused(source.IsFocused());
        return source.FocusChanged().Connect([this](bool focused) { SetFocused(focused); });
    }

private:
    bool _focused;
    bool _quit = false;
    signals::Callback<bool> _focusChanged;
    signals::Callback<> _quitting;
};

}  // namespace engine::platform
