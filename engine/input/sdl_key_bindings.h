#pragma once
#include <SDL.h>

#include <optional>
#include <span>

#include "engine/input/input_action.h"
#include "engine/input/input_keys.h"

namespace engine::input {

struct KeyBinding {
    SDL_Keycode key;
    bool shift;  // needs Shift held (Shift+Tab); bindings without it ignore Shift
    InputAction action;
};

// Every key the game answers to, in one place.
inline constexpr KeyBinding kKeyBindings[] = {
    {SDLK_SPACE, false, InputAction::Spin},
    {SDLK_RETURN, false, InputAction::Spin},
    {SDLK_KP_ENTER, false, InputAction::Spin},
    {SDLK_ESCAPE, false, InputAction::Back},
    {SDLK_AC_BACK, false, InputAction::Back},
    {SDLK_TAB, true, InputAction::FocusPrevious},
    {SDLK_TAB, false, InputAction::FocusNext},
    {SDLK_UP, false, InputAction::FocusUp},
    {SDLK_DOWN, false, InputAction::FocusDown},
    {SDLK_LEFT, false, InputAction::FocusLeft},
    {SDLK_RIGHT, false, InputAction::FocusRight},
};

// The action of a key press; a binding that needs Shift wins over one that does not.
std::optional<InputAction> ActionForKey(SDL_Keycode key, Uint16 modifiers,
                                        std::span<const KeyBinding> bindings = kKeyBindings);

// The raw key of an SDL key (keypad Enter and digits count as the main ones); none for keys no
// screen binds.
std::optional<Key> KeyForSdl(SDL_Keycode key);
SDL_Keycode SdlKeyFor(Key key);

}  // namespace engine::input
