#include "engine/window/frame_pacer.h"

#include <gtest/gtest.h>

namespace engine::window {
namespace {

TEST(FramePacer, CapsTheRateWithoutDrifting) {
    double now = 0;
    int sleeps = 0;
    FramePacer pacer(60, [&] { return now; }, [&](double s) { ++sleeps; now += s > 0 ? s : 0.0001; });
    pacer.NextFrame();
    double total = 0;
    for (int i = 0; i < 60; ++i) {
        now += 0.004;  // the frame's own work
        total += pacer.NextFrame();
    }
    EXPECT_NEAR(total, 1.0, 0.01);
    EXPECT_GT(sleeps, 0);
    now += 1.0;  // a long stall: one long frame, then the schedule starts afresh
    EXPECT_NEAR(pacer.NextFrame(), 1.0 + 1.0 / 60, 0.02);
    EXPECT_NEAR(pacer.NextFrame(), 1.0 / 60, 0.002);
}

}  // namespace
}  // namespace engine::window
