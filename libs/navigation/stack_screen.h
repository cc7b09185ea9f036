#pragma once
#include <memory>

#include "libs/navigation/base_screen.h"
#include "libs/navigation/screen_context.h"

namespace quillfern::navigation {

class StackNavigator;

class StackScreen : public BaseScreen {
public:
    StackNavigator* Navigator() const { return _navigator; }
    void SetNavigator(StackNavigator* navigator) { _navigator = navigator; }

    // The child container made for this screen when it was last shown (none while pooled).
    engine::di::Container* Context() const { return context ? &context->Container() : nullptr; }
    const std::shared_ptr<ScreenContext>& SharedContext() const { return context; }
    void SetContext(std::shared_ptr<ScreenContext> value) { context = std::move(value); }

    // The back key (Escape) while this screen is on top; true when it was used. By default a
    // screen above another one closes the way its close button does (a pop); the screen at the
    // bottom of the stack (a tab's full screen) lets the key pass on.
    virtual bool OnBack();
    // Pops this screen when it is the one on top, else does nothing: a close button and a timer
    // (or two presses in one frame) that both fire close it once. True when it popped.
    bool PopIfOnTop();
    // The screen the player works with: the top of its navigator's stack.
    bool IsOnTop() const;

private:
    std::shared_ptr<ScreenContext> context;
    StackNavigator* _navigator = nullptr;
};

}  // namespace quillfern::navigation
