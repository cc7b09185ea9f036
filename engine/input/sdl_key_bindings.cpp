#include "engine/input/sdl_key_bindings.h"

namespace engine::input {

std::optional<InputAction> ActionForKey(SDL_Keycode key, Uint16 modifiers, std::span<const KeyBinding> bindings) {
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    std::optional<InputAction> plain;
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

}  // namespace engine::input
