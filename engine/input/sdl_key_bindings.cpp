/*
 * Looks up the action bound to an SDL key and converts between SDL key codes and the engine's raw
 * keys. Letters and digits are converted by their offset within a run of codes, the remaining keys
 * through one table that serves both directions. Nothing here keeps state.
 */
#include "engine/input/sdl_key_bindings.h"

namespace engine::input {

std::optional<InputAction> ActionForKey(SDL_Keycode key, Uint16 modifiers, std::span<const KeyBinding> bindings) {
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    std::optional<InputAction> plain;
    // A plain match is only remembered, since a Shift binding later in the list must still win.
    // Among bindings of the same kind the first one counts.
    for (const auto& b : bindings) {
        if (b.key != key) continue;
        if (b.shift) {
            if (shift) return b.action;
        } else if (!plain) {
            plain = b.action;
        }
    }
    return plain;
}

namespace {
struct NamedKey {
    Key key;
    SDL_Keycode code;
};
constexpr NamedKey kNamedKeys[] = {
    {Key::Space, SDLK_SPACE}, {Key::Enter, SDLK_RETURN}, {Key::Escape, SDLK_ESCAPE}, {Key::Tab, SDLK_TAB},
    {Key::Up, SDLK_UP},       {Key::Down, SDLK_DOWN},    {Key::Left, SDLK_LEFT},     {Key::Right, SDLK_RIGHT},
};
}  // namespace

std::optional<Key> KeyForSdl(SDL_Keycode key) {
    // Needs Key to begin with the letters in order from zero: SDLK_c gives 2.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<Key>(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return DigitKey(key - SDLK_0);
    // SDL numbers the keypad 1 to 9 and then 0, so zero needs its own test below.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return DigitKey(key - SDLK_KP_1 + 1);
    if (key == SDLK_KP_0) return Key::Digit0;
    if (key == SDLK_KP_ENTER) return Key::Enter;
    for (const auto& k : kNamedKeys)
        if (k.code == key) return k.key;
    return std::nullopt;
}

// Not a full inverse of KeyForSdl: keypad Enter goes in as Key::Enter and comes back as
// SDLK_RETURN.
SDL_Keycode SdlKeyFor(Key key) {
    if (key <= Key::Z) return SDLK_a + static_cast<int>(key);
    if (key >= Key::Digit0 && key <= Key::Digit9) return SDLK_0 + (static_cast<int>(key) - static_cast<int>(Key::Digit0));
    for (const auto& k : kNamedKeys)
        if (k.key == key) return k.code;
    return SDLK_UNKNOWN;
}

}  // namespace engine::input
