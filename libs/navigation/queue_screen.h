#pragma once
#include <memory>

#include "libs/navigation/base_screen.h"
#include "libs/navigation/screen_context.h"

namespace quillfern::navigation {

class QueueNavigator;

class QueueScreen : public BaseScreen {
public:
    QueueNavigator* Navigator() const { return _navigator; }
    void SetNavigator(QueueNavigator* navigator) { _navigator = navigator; }

    // The child container the screen was built in; kept for as long as the screen uses it.
    void SetContext(std::shared_ptr<ScreenContext> value) { _context = std::move(value); }

private:
    std::shared_ptr<ScreenContext> _context;
    QueueNavigator* _navigator = nullptr;
};

}  // namespace quillfern::navigation
