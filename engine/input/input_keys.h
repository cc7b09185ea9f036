#pragma once
#include <optional>
#include <string_view>

#include "engine/input/priority_channel.h"

namespace engine::input {

// Keys by what is printed on them, for screens that bind a key of their own (a letter for a
// button, a digit for a tab). Keys that also mean an action (Space, Enter, Escape, Tab, arrows)
// come here first; one no handler takes goes on to become its action.
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Enter, Escape, Tab, Up, Down, Left, Right,
};

inline constexpr int kKeyCount = static_cast<int>(Key::Right) + 1;

struct KeyPress {
    Key key = Key::Space;
    bool shift = false;
    // Held down: only arrows and Tab repeat, so a held letter acts once.
    bool repeat = false;
};

// "a".."z", "0".."9", "space", "enter", "escape", "tab", "up", "down", "left", "right".
std::string_view KeyName(Key key);
// Letters in either case.
std::optional<Key> KeyFromName(std::string_view name);
constexpr Key LetterKey(char upper) { return static_cast<Key>(upper - 'A'); }
constexpr Key DigitKey(int digit) { return static_cast<Key>(static_cast<int>(Key::Digit0) + digit); }

// Raw keys by priority, the way InputActions delivers actions: a modal on top subscribes above
// the screens beneath and takes what it answers to.
class InputKeys : public PriorityChannel<KeyPress> {};

}  // namespace engine::input
