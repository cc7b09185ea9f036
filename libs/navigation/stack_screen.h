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

private:
    std::shared_ptr<ScreenContext> context;
    StackNavigator* _navigator = nullptr;
};

}  // namespace quillfern::navigation
