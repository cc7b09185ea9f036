/*
 * Checks small, separate pieces of the input and window code: the mapping from keys to actions,
 * the order in which subscribers get an action, the parsing of window sizes, the filter for web
 * addresses and the frame rate cap. Most tests run a table of inputs and print the failing one.
 * The pacer test replaces both the clock and the sleep with lambdas, so it takes no real time.
 */
#include <gtest/gtest.h>

#include "engine/input/input_action.h"
#include "engine/input/key_bindings.h"
#include "engine/window/frame_pacer.h"
#include "engine/window/sdl_url_opener.h"
#include "engine/window/window_options.h"

namespace engine::input {
namespace {

// Shift turns Tab into FocusPrevious but leaves an arrow key as it is. A key without a binding
// gives an empty optional.
TEST(KeyBindings, TheDesktopKeys) {
    struct Case { SDL_Keycode key; Uint16 mod; std::optional<InputAction> action; };
    const Case cases[] = {
        {SDLK_SPACE, 0, InputAction::Spin},          {SDLK_RETURN, 0, InputAction::Spin},
        {SDLK_KP_ENTER, 0, InputAction::Spin},       {SDLK_ESCAPE, 0, InputAction::Back},
        {SDLK_TAB, 0, InputAction::FocusNext},       {SDLK_TAB, KMOD_LSHIFT, InputAction::FocusPrevious},
        {SDLK_UP, 0, InputAction::FocusUp},          {SDLK_LEFT, KMOD_RSHIFT, InputAction::FocusLeft},
        {SDLK_a, 0, std::nullopt},
    };
    for (auto& c : cases) EXPECT_EQ(ActionForKey(c.key, c.mod), c.action) << c.key;
}

TEST(InputActions, HigherPriorityTakesFirstAndCanPassItOn) {
    InputActions actions;
    std::vector<std::string> log;
    auto game = actions.Subscribe(0, [&](InputAction a) { log.push_back("game:" + std::string(ActionName(a))); return true; });
    bool focusVisible = false;
    auto focus = actions.Subscribe(100, [&](InputAction a) {
        // Returning false passes the action on, so the first Spin reaches the game and the second
        // stops here.
        if (a != InputAction::Spin || !focusVisible) return false;
        log.push_back("focus");
        return true;
    });
    EXPECT_TRUE(actions.Dispatch(InputAction::Spin));
    focusVisible = true;
    EXPECT_TRUE(actions.Dispatch(InputAction::Spin));
    EXPECT_EQ(log, (std::vector<std::string>{"game:Spin", "focus"}));
    game.Reset();
    focus.Reset();
    EXPECT_FALSE(actions.Dispatch(InputAction::Back));
    EXPECT_EQ(actions.Count(), 0u);
}

TEST(WindowOptions, SizesFromTheCommandLine) {
    EXPECT_EQ(window::ParseWindowSize("540x960"), (window::WindowSize{540, 960}));
    EXPECT_EQ(window::ParseWindowSize("1080X1920"), (window::WindowSize{1080, 1920}));
    // Covers a missing half, a minus sign, a third part, letters, and sizes that are too small or
    // too large.
    for (const char* bad : {"", "540", "x960", "540x", "-5x100", "10x10", "540x960x2", "abcxdef", "99999x100"}) {
        EXPECT_FALSE(window::ParseWindowSize(bad).has_value()) << bad;
    }
}

TEST(UrlOpener, OnlyPlainWebAddressesAreOpened) {
    EXPECT_TRUE(window::IsOpenableUrl("https://example.org/privacy?x=1"));
    // The scheme is matched without regard to case.
    EXPECT_TRUE(window::IsOpenableUrl("HTTP://example.org"));
    // Refused are an address with no host, other schemes, and a space, newline or quote inside the
    // address.
    for (const char* bad : {"", "https://", "file:///etc/passwd", "javascript:alert(1)", "https://a b", "https://x\n",
                            "ftp://example.org", "https://x\"y"}) {
        EXPECT_FALSE(window::IsOpenableUrl(bad)) << bad;
    }
}

TEST(FramePacer, CapsTheRateWithoutDrifting) {
    double now = 0;
    int sleeps = 0;
    // Sleeping moves the fake clock forward. A request for zero or less still moves it by 0.0001
    // s, so a loop waiting for the time to pass will end.
    window::FramePacer pacer(60, [&] { return now; }, [&](double s) { ++sleeps; now += s > 0 ? s : 0.0001; });
    // Sets the starting point of the schedule, so its result is not counted.
    pacer.NextFrame();
    double total = 0;
    for (int i = 0; i < 60; ++i) {
        // A frame at 60 per second lasts about 16.7 ms, so 4 ms of work leaves about 12.7 ms to
        // sleep.
        now += 0.004;  // the frame's own work
        total += pacer.NextFrame();
    }
    // Sixty frames must add up to one second; a small error in each would show in the sum.
    EXPECT_NEAR(total, 1.0, 0.01);
    EXPECT_GT(sleeps, 0);
    now += 1.0;  // a long stall: one long frame, then the schedule starts afresh
    EXPECT_NEAR(pacer.NextFrame(), 1.0 + 1.0 / 60, 0.02);
    // Back to the normal length at once, with no run of short frames to make up for the lost
    // second.
    EXPECT_NEAR(pacer.NextFrame(), 1.0 / 60, 0.002);
}

}  // namespace
}  // namespace engine::input
