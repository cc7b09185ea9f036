/*
 * Checks which action a pressed key and its modifier state lead to, one table row for each pair.
 */
#include "engine/input/sdl_key_bindings.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine::input {
namespace {

TEST(KeyBindings, TheDesktopKeys) {
    struct Case { SDL_Keycode key; Uint16 mod; std::optional<InputAction> action; };
    const Case cases[] = {
        {SDLK_SPACE, 0, InputAction::Spin},          {SDLK_RETURN, 0, InputAction::Spin},
        {SDLK_KP_ENTER, 0, InputAction::Spin},       {SDLK_ESCAPE, 0, InputAction::Back},
        {SDLK_TAB, 0, InputAction::FocusNext},       {SDLK_TAB, KMOD_LSHIFT, InputAction::FocusPrevious},
        {SDLK_UP, 0, InputAction::FocusUp},          {SDLK_LEFT, KMOD_RSHIFT, InputAction::FocusLeft},
        {SDLK_a, 0, std::nullopt},
    };
    // Shift changes Tab from FocusNext to FocusPrevious, but Left with Shift stays FocusLeft. A
    // key without a binding, such as SDLK_a, gives nullopt.
    for (auto& c : cases) EXPECT_EQ(ActionForKey(c.key, c.mod), c.action) << c.key;
}

}  // namespace
}  // namespace engine::input
