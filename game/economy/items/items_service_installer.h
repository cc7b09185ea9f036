#pragma once
#include "engine/di/container.h"

namespace game::economy {

// Binds the items service and queues every item of the configuration for injection, so that card
// and currency items receive the roster and the currency service of the container installing it.
class ItemsServiceInstaller {
public:
    static void Install(engine::di::Container& container);
};

}  // namespace game::economy
