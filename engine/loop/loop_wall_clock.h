#pragma once
#include <cmath>

#include "engine/loop/clock.h"
#include "engine/loop/main_loop.h"

namespace engine::loop {

// Wall time for virtual (--fast) runs: the real time at start plus the loop's unscaled time, so
// timers that compare wall-clock stamps agree with the frames that actually ran.
class LoopWallClock final : public IWallClock {
public:
    LoopWallClock(const MainLoop& loop, std::int64_t startUnixMs) : _loop(loop), _start(startUnixMs) {}
    std::int64_t NowUnixMs() const override {
        return _start + static_cast<std::int64_t>(std::llround(_loop.Time().unscaledTime * 1000.0));
    }

private:
    const MainLoop& _loop;
    std::int64_t _start;
};

}  // namespace engine::loop
