#pragma once
#include <cstdint>

#include "engine/loop/clock.h"

namespace game::shell {

class IAppSessionService {
public:
    virtual ~IAppSessionService() = default;
    // Counts this launch; runs once, early in start-up.
    virtual void Bootstrap() = 0;
    virtual engine::loop::LocalDateTime GetLastSessionQuitTime() const = 0;
    // Launches so far, this one included once Bootstrap ran (0 before the first).
    virtual std::int32_t GetSessionNumber() const = 0;
};

}  // namespace game::shell
