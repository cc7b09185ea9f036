/*
 * Checks that ParseWindowSize reads width and height around an x of either case, and returns no
 * value for incomplete, negative, too small, too large or trailing input.
 */
#include "engine/window/window_options.h"

#include <gtest/gtest.h>

namespace engine::window {
namespace {

TEST(WindowOptions, SizesFromTheCommandLine) {
    EXPECT_EQ(ParseWindowSize("540x960"), (WindowSize{540, 960}));
    EXPECT_EQ(ParseWindowSize("1080X1920"), (WindowSize{1080, 1920}));
    for (const char* bad : {"", "540", "x960", "540x", "-5x100", "10x10", "540x960x2", "abcxdef", "99999x100"}) {
        EXPECT_FALSE(ParseWindowSize(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace engine::window
