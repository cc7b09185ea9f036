#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_keys.h"

// A run that plays itself: timed actions in game milliseconds from the start, one JSON object a
// line, the same lines a recorded run writes:
//
//   {"at_ms":500,"key":"space"}                 a key pressed and released
//   {"at_ms":700,"key":"i"}                     letters "a".."z" (either case) and digits "0".."9"
//                                               too, for the keys screens bind themselves
//   {"at_ms":900,"click":[270,880]}             a press and release at a window point, one frame
//   {"at_ms":1200,"hold":[270,880],"ms":800}    a press there, released 800 ms later
//   {"at_ms":3000,"quit":true}                  a regular quit
//   {"at_ms":3000,"close":true}                 the window closed from outside (its close button,
//                                               the window manager): a quit the way SDL tells it
//   {"at_ms":2500,"screenshot":"shots/a.png"}   this frame's picture saved there with its layout
//                                               and a copy of the store; the run goes on
//   {"frame_s":0.016666666666666666}            one frame's length (recordings only)
//
// Frame lines give the frames of the run in order; a script that has them replays those frames
// exactly, one script without them runs at the loop's own rate. Blank lines are skipped.
namespace engine::input {

// The keys a script may press: those the game answers to, then the letters and digits.
enum class ScriptKey {
    Space, Enter, Escape, Tab, ShiftTab, Up, Down, Left, Right,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
};

std::string_view ScriptKeyName(ScriptKey key);
std::optional<ScriptKey> ScriptKeyFromName(std::string_view name);
// The raw key a script key presses (Shift+Tab is Tab with Shift held).
Key RawKey(ScriptKey key, bool* shift = nullptr);
std::optional<ScriptKey> ScriptKeyOf(Key key, bool shift);

struct ScriptStep {
    enum class Kind { Key, Click, Hold, Quit, Close, Screenshot };
    Kind kind = Kind::Key;
    std::int64_t atMs = 0;
    ScriptKey key = ScriptKey::Space;
    float x = 0, y = 0;        // Click and Hold: window points
    std::int64_t holdMs = 0;  // Hold: how long the press lasts
    std::string file{};       // Screenshot: where the picture goes
    int line = 0;             // where it was written, for messages
};

struct InputScript {
    // In the order they are due (equal times in file order).
    std::vector<ScriptStep> steps;
    // Recorded frame lengths, seconds, in order; empty when the script has none.
    std::vector<double> frames;
};

// A line that is not one of the forms above. The message reads "FILE:LINE: problem".
class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `name` stands for the file in messages.
InputScript ParseInputScript(std::string_view text, const std::string& name);
// Throws InputScriptError also when the file cannot be read.
InputScript LoadInputScript(const std::filesystem::path& path);

// The line a step is written as (no newline); ParseInputScript reads it back as the same step.
std::string FormatScriptStep(const ScriptStep& step);
std::string FormatScriptFrame(double seconds);

}  // namespace engine::input
